#include "core/mdlPictures.h"
#include "core/mdlVariables.h"
#include "platform/ImageBox.h"
#include "support/TestSupport.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {
// A picture's own size in hundredths of a millimetre at 96 dots per inch.
double Him(int px) {
    return px * 2540.0 / 96.0;
}

struct Geometry {
    int left, top, width, height;
};
Geometry Of(const ImageBox& b) {
    return {b.twLeft(), b.twTop(), b.twWidth(), b.twHeight()};
}
} // namespace

class FittedPictures : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        WritePicture(fs::path(CardsFolder) / "C000000.bmp", 121, 153);
    }
    // Loads a w x h picture into a box of 3000 x 3000 twips at (1000, 2000).
    Geometry Fit(int w, int h, bool center = true, bool keepTop = false) {
        std::string path = CardsFolder + "pic.bmp";
        WritePicture(path, w, h);
        box.setTwipsGeometry(1000, 2000, 3000, 3000);
        LoadPictureFitted(&box, path, center, keepTop);
        EXPECT_EQ(path, CardsFolder + "pic.bmp");
        EXPECT_TRUE(box.hasPicture());
        EXPECT_TRUE(box.stretch());
        return Of(box);
    }
    ImageBox box;
};

TEST_F(FittedPictures, SizesForLandscapePortraitAndSmallPictures) {
    struct Case {
        const char* what;
        int w, h;
        double width, height;
    };
    const Case cases[] = {
        // Larger both ways: fitted to the width when wider than the box, else to the height.
        {"landscape larger", 400, 200, 3000, 1500},
        {"portrait larger", 200, 400, 1500, 3000},
        // Wider only: the width stays, the height follows the aspect.
        {"wider only", 150, 50, 3000, 3000.0 * Him(50) / Him(150)},
        // Taller only: the height stays.
        {"taller only", 50, 150, 3000.0 / (Him(150) / Him(50)), 3000},
        // Smaller both ways: the picture's own numbers become the box's size.
        {"smaller both ways", 20, 30, Him(20), Him(30)},
    };
    for (const Case& c : cases) {
        Geometry g = Fit(c.w, c.h);
        EXPECT_NEAR(g.width, c.width, 1) << c.what;
        EXPECT_NEAR(g.height, c.height, 1) << c.what;
        // Centred where the box stood.
        EXPECT_NEAR(g.left, 1000 + (3000 - c.width) / 2, 1) << c.what;
        EXPECT_NEAR(g.top, 2000 + (3000 - c.height) / 2, 1) << c.what;
    }
}

TEST_F(FittedPictures, KeepTopAndNoCentring) {
    // 200 x 400 pixels fit as 1500 x 3000 twips (1500.1 before rounding): the offset of
    // (3000 - 1500) / 2 is a whole 750, not cut down to 749.
    Geometry g = Fit(200, 400, true, true);
    EXPECT_EQ(g.top, 2000);
    EXPECT_EQ(g.width, 1500);
    EXPECT_EQ(g.left, 1750);
    g = Fit(400, 200, false, false);
    EXPECT_EQ(g.top, 2000);
    EXPECT_EQ(g.left, 1000);
    EXPECT_EQ(g.height, 1500);
}

TEST_F(FittedPictures, MissingPictureShowsTheDefaultWithoutMessage) {
    std::string path = CardsFolder + "CU00001.bmp";
    box.setTwipsGeometry(0, 0, 1000, 1000);
    LoadPictureFitted(&box, path, false, false);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(path, CardsFolder + "CU00001.bmp");
    ASSERT_TRUE(box.hasPicture());
    EXPECT_EQ(box.picture().size(), QSize(121, 153));
    // 121 x 153 pixels are larger than the box both ways and taller than it.
    EXPECT_EQ(box.twHeight(), 1000);
    EXPECT_NEAR(box.twWidth(), 1000 * Him(121) / Him(153), 1);
}

TEST_F(FittedPictures, InvalidPictureIsReportedAndThePathBecomesTheDefault) {
    std::string path = CardsFolder + "broken.bmp";
    WriteFileBytes(path, "this is not a picture");
    box.setTwipsGeometry(0, 0, 1000, 1000);
    LoadPictureFitted(&box, path, true, false);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Invalid picture. The picture was unable to be loaded.");
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::OK);
    EXPECT_EQ(path, DefaultCardPicture);
    ASSERT_TRUE(box.hasPicture());
    EXPECT_EQ(box.picture().size(), QSize(121, 153));
}
