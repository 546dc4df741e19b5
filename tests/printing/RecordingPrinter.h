#pragma once
// A printer that records what the composer draws, with simple metrics: every character is
// 10 twips per point wide and a line is 24 twips per point high (100 and 240 at 10 points).
#include "core/PrinterSurface.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

struct SizedPicture : PrintPicture {
    SizedPicture(int w, int h) : w_(w), h_(h) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    int w_, h_;
};

class RecordingPrinter : public PrinterSurface {
  public:
    struct Line {
        int page;
        double x, y;
        std::string text;
        double size;
        bool italic;
        int32_t colour;
    };
    struct Painted {
        int page;
        double x, y, width, height;
    };

    int width = 12240, height = 15840;
    double size = 10;
    bool italic = false;
    int32_t colour = 0;
    // Pages of the document being built, from 0; the document's lines and pictures.
    int page = 0;
    std::vector<Line> lines;
    std::vector<Painted> pictures;
    int endDocs = 0, killDocs = 0, formImages = 0;
    // Called before every operation with its name; may throw PrinterError.
    std::function<void(const std::string&)> fail;

    double CharWidth() const { return size * 10; }
    double LineHeight() const { return size * 24; }

    int PageWidth() const override { return width; }
    int PageHeight() const override { return height; }
    double FontSize() const override { return size; }
    void SetFontSize(double points) override { size = points; }
    bool FontItalic() const override { return italic; }
    void SetFontItalic(bool on) override { italic = on; }
    int32_t ForeColor() const override { return colour; }
    void SetForeColor(int32_t rgb) override { colour = rgb; }
    void PrintLine(const std::string& text) override {
        Check("PrintLine");
        lines.push_back({page, CurrentX, CurrentY, text, size, italic, colour});
        CurrentX = 0;
        CurrentY += LineHeight();
    }
    double TextWidth(const std::string& text) const override {
        std::size_t widest = 0, run = 0;
        for (char c : text) {
            run = c == '\r' || c == '\n' ? 0 : run + 1;
            widest = std::max(widest, run);
        }
        return static_cast<double>(widest) * CharWidth();
    }
    void PaintPicture(const PrintPicture&, double x, double y, double w, double h) override {
        Check("PaintPicture");
        pictures.push_back({page, x, y, w, h});
    }
    void NewPage() override {
        Check("NewPage");
        ++page;
        CurrentX = CurrentY = 0;
    }
    void EndDoc() override {
        Check("EndDoc");
        ++endDocs;
    }
    void KillDoc() override {
        ++killDocs;
        page = 0;
        lines.clear();
        pictures.clear();
    }
    void PrintFormImage(const PrintPicture&) override { ++formImages; }

    // The lines of one page, or the texts of all lines.
    std::vector<Line> OnPage(int p) const {
        std::vector<Line> out;
        for (const Line& l : lines)
            if (l.page == p) out.push_back(l);
        return out;
    }
    const Line* Find(const std::string& text) const {
        for (const Line& l : lines)
            if (l.text == text) return &l;
        return nullptr;
    }

  private:
    void Check(const std::string& op) {
        if (fail) fail(op);
    }
};
