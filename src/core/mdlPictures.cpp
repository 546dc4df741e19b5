/*
 * Turns a path into a file, loads it and puts the picture into an image box. The fitted loads
 * share FitPicture, which falls back to the default picture, scales to the box's present size and
 * then resizes the box itself to the result. A later fitted load therefore starts from the
 * shrunken box unless its geometry is restored first. LoadPictureInto leaves the geometry alone
 * and uses no default picture.
 */
#include "core/mdlPictures.h"

#include "core/mdlMessages.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlTypes.h"
#include "core/mdlVariables.h"
#include "platform/ImageBox.h"
#include "platform/QtText.h"

#include <QFileInfo>
#include <cmath>

namespace {

bool StartsWith(const std::string& s, const std::string& prefix) {
    // An empty prefix is refused, because an empty folder setting would otherwise match every
    // path.
    return !prefix.empty() && s.compare(0, prefix.size(), prefix) == 0;
}

std::string RegularFile(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).isFile() ? path : std::string();
}

enum class PathKind { Stored, Picked };

void FitPicture(ImageBox* image, std::string& path, bool center, bool keepTop, PathKind kind) {
    QImage img;
    QString loadedFile;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A picked file is taken as given; the default picture is found as a stored name.
        std::string file =
            kind == PathKind::Picked && attempt == 0 ? RegularFile(path) : ResolvePicturePath(path);
        // A path that leads to no file gets the default picture without a message, and path keeps
        // its value if that loads.
        if (file.empty()) file = ResolvePicturePath(DefaultCardPicture);
        bool invalid = false;
        img = file.empty() ? QImage() : LoadPictureFile(QString::fromStdString(file), &invalid);
        if (!img.isNull()) {
            loadedFile = QString::fromStdString(file);
            break;
        }
        if (attempt == 1) break; // the default picture itself failed: show nothing rather than loop
        if (invalid)
            MsgBox("Invalid picture. The picture was unable to be loaded.", MsgButtons::OK,
                   MsgIcon::Critical);
        else
            MsgBox("Error while loading the picture. A default picture is selected instead.\rPlease save all "
                   "your "
                   "work, exit Ambrelis, and then run it again",
                   MsgButtons::OK, MsgIcon::Critical);
        path = DefaultCardPicture;
    }

    // Clearing comes before the check, so when both attempts fail the box is empty instead of
    // showing the previous picture.
    image->clearPicture();
    if (img.isNull()) return;

    double H = std::round(image->twHeight());
    double W = std::round(image->twWidth());
    QSize him = PictureSizeHimetric(img);
    double PH = him.height(), PW = him.width();
    double r = PW > 0 ? PH / PW : 1;
    image->setStretch(true);

    double newW = W, newH = H;
    // Too big both ways: the tighter side decides. In a box with H 3000 and W 2000, a picture of
    // PH 4000 and PW 4000 has r = 1, below 1.5, and becomes 2000 by 2000; PH 8000 and PW 4000 has
    // r = 2, so newW is 3000 / 2 = 1500.
    if (PH > H && PW > W) {
        if (W > 0 && r <= H / W)
            newH = r * W;
        else
            newW = H / r;
    } else if (PH <= H && PW >= W) {
        newH = W * r;
    } else if (PH >= H && PW <= W) {
        newW = H / r;
    } else {
        // Reached only when the picture is smaller both ways; it is not enlarged.
        newH = PH;
        newW = PW;
    }
    // Sizes and positions are whole twips; assigning a fraction rounds it, as the box's own
    // properties do.
    const int width = static_cast<int>(std::lround(newW));
    const int height = static_cast<int>(std::lround(newH));
    int top = image->twTop(), left = image->twLeft();
    // Half the space left over goes before the picture: H 3000 and height 2000 move top by 500.
    // keepTop holds only the vertical position and has no effect without center.
    if (center) {
        if (!keepTop) top += static_cast<int>(std::lround((H - height) / 2));
        left += static_cast<int>(std::lround((W - width) / 2));
    }
    image->setTwipsGeometry(left, top, width, height);
    image->setPicture(QPixmap::fromImage(img));
    image->setPictureFile(loadedFile);
}

} // namespace

std::string ResolvePicturePath(const std::string& path) {
    // Names stored in records are only looked up inside the program's folders.
    for (const std::string* folder :
         {&CardsFolder, &TempFolder, &AttachmentsFolder, &PackagesFolder, &AppFolder}) {
        // The first matching folder decides. A name refused there gives an empty result and is not
        // tried as a plain path, and the order matters where one folder's path begins with
        // another's.
        if (StartsWith(path, *folder)) {
            auto p = ResolveStoredName(*folder, path.substr(folder->size()));
            return p ? *p : std::string();
        }
    }
    return RegularFile(Trim(path));
}

void LoadPictureFitted(ImageBox* image, std::string& path, bool center, bool keepTop) {
    FitPicture(image, path, center, keepTop, PathKind::Stored);
}

void LoadPickedPictureFitted(ImageBox* image, std::string path, bool center, bool keepTop) {
    FitPicture(image, path, center, keepTop, PathKind::Picked);
}

void LoadCardPicture(ImageBox* image, const CardRecord& card, int side) {
    // The path is a local copy, so falling back to the default picture does not alter the card
    // record.
    std::string path = CardsFolder + card.Picture[side].trimmed();
    LoadPictureFitted(image, path, true, false);
}

bool LoadPictureInto(ImageBox* image, const std::string& path) {
    std::string file = ResolvePicturePath(path);
    image->clearPicture();
    if (file.empty()) return false;
    QImage img = LoadPictureFile(QString::fromStdString(file));
    if (img.isNull()) return false;
    image->setPicture(QPixmap::fromImage(img));
    image->setPictureFile(QString::fromStdString(file));
    return true;
}
