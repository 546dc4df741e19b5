#pragma once
// An image box: shows a picture either stretched over the box or at its own size from the top
// left. Its geometry is kept in twips, since the fitting arithmetic works in twips.
#include <QPixmap>
#include <QWidget>

class ImageBox : public QWidget {
    Q_OBJECT
  public:
    explicit ImageBox(QWidget* parent = nullptr);

    void setTwipsGeometry(int left, int top, int width, int height);
    int twLeft() const { return left_; }
    int twTop() const { return top_; }
    int twWidth() const { return width_; }
    int twHeight() const { return height_; }

    void setStretch(bool on);
    bool stretch() const { return stretch_; }
    void setPicture(const QPixmap& p);
    void clearPicture();
    bool hasPicture() const { return !picture_.isNull(); }
    const QPixmap& picture() const { return picture_; }
    // The file the picture came from (empty when none), for tests and callers that reload it.
    QString pictureFile() const { return file_; }
    void setPictureFile(const QString& f) { file_ = f; }

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool stretch_ = false;
    QPixmap picture_;
    QString file_;
};

// Loads a picture file (BMP, JPEG, GIF). invalid is set when the file is not a valid picture.
QImage LoadPictureFile(const QString& path, bool* invalid = nullptr);
// A picture's own size in hundredths of a millimetre, at the screen's 96 dots per inch.
QSize PictureSizeHimetric(const QImage& image);
