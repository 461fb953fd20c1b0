/*
 * Records each call made through the DeviceBackend interface as a Call appended to `calls`, in
 * call order, so tests can check what a plot drew without a display. Each override fills only the
 * fields that apply to its op and leaves the rest at their defaults. newPage and endDoc go through
 * push, which stores the op letter alone. only() filters the log by op letter, and textHeight
 * reports the settable lineHeight.
 */
#pragma once
// A device back-end that keeps every call, for tests that need no display.
#include "plot/Device.h"

#include <string>
#include <vector>

class RecordingBackend : public DeviceBackend {
  public:
    struct Call {
        char op =
            0; // 'L' line, 'P' point, 'B' box, 'A' arc or circle, 'T' text, 'K' clear, 'N' new page, 'E' end
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int32_t color = 0;
        int width = 0;
        LineStyle style = LineStyle::Solid;
        bool filled = false;
        int32_t fillColor = 0;
        ArcSpec arc{};
        std::string text;
    };
    std::vector<Call> calls;
    // Returned by textHeight, so a test decides the text height the plot sees; 240 twips unless
    // the test changes it.
    double lineHeight = 240;

    void line(double x1, double y1, double x2, double y2, int32_t color, int width,
              LineStyle style) override {
        Call c;
        c.op = 'L';
        c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2, c.color = color, c.width = width, c.style = style;
        calls.push_back(c);
    }
    void point(double x, double y, int32_t color) override {
        Call c;
        c.op = 'P';
        c.x1 = x, c.y1 = y, c.color = color;
        calls.push_back(c);
    }
    void box(double x1, double y1, double x2, double y2, int32_t color, int width, LineStyle style,
             bool filled, int32_t fillColor) override {
        Call c;
        c.op = 'B';
        c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2, c.color = color, c.width = width, c.style = style;
        c.filled = filled, c.fillColor = fillColor;
        calls.push_back(c);
    }
    // The whole ArcSpec goes into `arc`, and its centre, colour, width and fill are also copied
    // into the common fields, so a test reading x1, y1 or color treats an arc like the other
    // calls.
    void arc(const ArcSpec& a) override {
        Call c;
        c.op = 'A';
        c.x1 = a.cx, c.y1 = a.cy, c.color = a.color, c.width = a.width, c.filled = a.filled,
        c.fillColor = a.fillColor;
        c.arc = a;
        calls.push_back(c);
    }
    void text(double x, double y, std::string_view s, int32_t color) override {
        Call c;
        c.op = 'T';
        c.x1 = x, c.y1 = y, c.color = color, c.text = std::string(s);
        calls.push_back(c);
    }
    double textHeight() const override { return lineHeight; }
    void clear(int32_t backColor) override {
        Call c;
        c.op = 'K';
        c.color = backColor;
        calls.push_back(c);
    }
    void newPage() override { push('N'); }
    void endDoc() override { push('E'); }

    void push(char op) {
        Call c;
        c.op = op;
        calls.push_back(c);
    }
    // Copies, in recorded order, each call whose op matches; an op that was never recorded gives
    // an empty vector.
    std::vector<Call> only(char op) const {
        std::vector<Call> r;
        for (const Call& c : calls)
            if (c.op == op) r.push_back(c);
        return r;
    }
};
