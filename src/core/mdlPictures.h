#pragma once
// Pictures fitted into image boxes, keeping their aspect; the default card picture stands in for
// a missing one.
#include <string>

class ImageBox;
struct CardRecord;

// path may be changed to the default card picture when the file cannot be loaded.
void LoadPictureFitted(ImageBox* image, std::string& path, bool center, bool keepTop);
// The same for a file the user picked: its path is loaded as given, wherever it lies, and never
// taken for a stored name.
void LoadPickedPictureFitted(ImageBox* image, std::string path, bool center, bool keepTop);
// The picture of a card's side (SideUpright or SideReversed) fitted into the box, centred.
void LoadCardPicture(ImageBox* image, const CardRecord& card, int side);
// Loads a picture into a box as it is (no fitting); false when there is none to show.
bool LoadPictureInto(ImageBox* image, const std::string& path);
// The file a path names, resolved through the stored-name rules when it lies in one of the
// program's folders; empty when there is none.
std::string ResolvePicturePath(const std::string& path);
