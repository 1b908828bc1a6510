// Helpers of the Start tests: a reference walk of the grid lines, drawing it, and counting the
// view's repaints.
#pragma once

#include <QEvent>
#include <QObject>

#include <functional>
#include <string>
#include <vector>

#include "ControlPanel.h"
#include "TestSupport.h"
#include "View3D.h"

// The grid lines that a sweep over the given limits draws, computed here on their own: steps of a
// fiftieth of the range, positions by repeated addition rounded to double, a loop with a zero step
// ending after its first sample.
struct GridLine {
    std::vector<TPoint3D> points;
};
std::vector<GridLine> ReferencePass(bool constantX, double bx1, double bx2, double by1, double by2);

// Draws lines as the sweep would, onto a cleared picture, with the current window and projection.
void DrawLines(const std::vector<GridLine>& lines);

// Counts the paints of the view's image and calls a hook after each one.
class PaintCounter : public QObject {
public:
    PaintCounter();
    ~PaintCounter() override;
    int count = 0;
    std::function<void(int)> afterPaint;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Collects what the error display would show.
struct ShownErrors {
    ShownErrors();
    ~ShownErrors();
    std::vector<std::string> messages;
};
