// The table of a segment's steps, as a textbook exercise asks for it: for each pixel of its pixel
// line the step k, the column and row, the decision variable before the step, the test, what was
// added and the value after, the candidate taken, and the simple DDA's pixel beside it, marked "*"
// where it differs. Columns of fixed width, for a monospaced face; plain characters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/DrawingRecord.h"

// The table's first line, naming the segment, its class and variable and its ends.
std::string StepTableTitle(const TDrawingRecord& Record, int Segment);
// The names of the columns, aligned with the rows.
std::string StepTableHeader();

// One row a pixel of the segment, in the order written, with the step that wrote it.
struct TStepRow {
    std::int64_t Step = 0;
    std::string Text;
};
std::vector<TStepRow> StepTableRows(const TDrawingRecord& Record, int Segment);

// The whole table as text: the title, the header, every row and how many pixels the DDA differs
// at, each line ended by LF; a segment that draws nothing gives its title and why.
std::string StepTableText(const TDrawingRecord& Record, int Segment);
