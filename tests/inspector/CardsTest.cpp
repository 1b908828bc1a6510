// What a student reads on the cards, to the character: a segment of class 6 worked out from its
// sample points to its decisions, a segment whose ends come from the grid memory and which is
// drawn from Q, a pixel of class 7 with its decision worked out, the rule of every class in one
// form, and a line of one's own of each class.
#include <gtest/gtest.h>

#include "ExtendedValues.h"
#include "TestSupport.h"
#include "inspector/Cards.h"
#include "inspector/Inspection.h"

namespace {

// Gives the drawing made from the stored panel texts. The function-local static builds it at the
// first call and later calls return the same const record, so the tests share one drawing of 4900
// segments and 47148 steps and cannot change it for each other.
const TDrawingRecord& Default()
{
    static const TDrawingRecord record = TDrawingRecord::OfTexts(TPanelTexts::Stored());
    return record;
}

using TLines = std::vector<std::string>;

} // namespace

// The first segment of the default panel: both ends worked out, y = -2.4 rounded to 40 bits, the
// mapping's two formulas, the value before rounding of each end, class 6 with its decision
// variable worked out, and the simple DDA beside it.
TEST(Cards, ASegmentOfClass6)
{
    // The lower half of the card follows from the two rounded pixels. dx = 225 - 215 = 10 and dy =
    // 63 - 61 = 2, so the line is shallow and runs downwards, and it has 10 + 1 = 11 pixels. The
    // fractions matter only up to the rounding: row 60.798 becomes 61 and row 62.629 becomes 63.
    // The simple DDA starts from the same whole pixels, hence y_inc = 2 / 10.
    EXPECT_EQ(SegmentCard(Default(), 0),
              (TLines{
                  "Segment 1 of 4900: lines of constant x, grid line 0, points 0 to 1",
                  "P: x -2.5  y -2.5",
                  "    6-byte x -2.5 = 82 00 00 00 00 A0",
                  "    6-byte y -2.5 = 82 00 00 00 00 A0",
                  "    z = f(6-byte x, y) = 3.653024346780831e-06",
                  "    projected: u -1.4941811936505995  v 1.6021441187513568",
                  "Q: x -2.5  y -2.3999999999999999",
                  "    6-byte x -2.5 = 82 00 00 00 00 A0",
                  "    6-byte y -2.4000000000014552 = 82 9A 99 99 99 99",
                  "    z = f(6-byte x, y) = 2.3221892953111112e-06",
                  "    projected: u -1.4002119315720087  v 1.5850419590481104",
                  "6-byte real: 40 significant bits, about 12 digits. The panel's values, x and y,",
                  "    and every z pass through it, so a 6-byte x or y is x or y rounded to 40 bits.",
                  "Window mapping: column = 107.14285714285714 u + 375",
                  "                       row = 232.33404710910762 - 107.06638115635695 v",
                  "P's pixel (215, 61) worked out: column 214.90915782315006, row 60.798274223459234",
                  "Q's pixel (225, 63) worked out: column 224.97729304585621, row 62.629340572843897",
                  "    each rounded to the nearest whole number, halves to even",
                  "Class 6: shallow, downwards.",
                  "    At every step the column moves right and the row moves down when d > 0,",
                  "    stays when d <= 0.",
                  "From P (215, 61) to Q (225, 63), drawn from P: dx 10, dy 2, 11 pixels, steps 1 to 11",
                  "Decision variable: d0 = 2*dy - dx = 2*2 - 10 = -6",
                  "    when d > 0 the row moves down and d += 2*(dy - dx) = 2*(2 - 10) = -16",
                  "    when d <= 0 the row stays and d += 2*dy = 2*2 = 4",
                  "Simple DDA from P: 10 steps, x_inc = 1, y_inc = 0.20000000000000001;",
                  "    it differs from the midpoint line at 0 of 11 pixels",
              }));
    // Its first pixel, a kept one and a moved one.
    EXPECT_EQ(PixelCard(Default(), 1),
              (TLines{
                  "Pixel 1 of 11 of segment 1: (215, 61), step 1 of 47148",
                  "The line's first pixel: it is drawn from P, its left end; no decision.",
                  "Simple DDA: (215, 61), the same pixel",
              }));
    // The second argument is a step of the whole drawing; it equals the pixel's number here
    // because this is the first segment. Step 1 sets P and leaves d0 = -6. Step 2 keeps the row
    // and adds 4, so step 3 finds d = -2.
    EXPECT_EQ(PixelCard(Default(), 3),
              (TLines{
                  "Pixel 3 of 11 of segment 1: (217, 61), step 3 of 47148",
                  "Before this step d = -2: d <= 0, so the row stays",
                  "    and 2*dy = 4 is added: d = -2 + 4 = 2 after this step",
                  "Candidates: kept (217, 61), the row stays; moved (217, 62), the row moves down",
                  "Taken: (217, 61), the kept candidate",
                  "Simple DDA: (217, 61), the same pixel",
              }));
    // The line's first move. After it d climbs by 4 at each kept step, through -14, -10, -6 and -2
    // to 2, so the next move comes at step 9 and brings the row to Q's 63.
    EXPECT_EQ(PixelCard(Default(), 4),
              (TLines{
                  "Pixel 4 of 11 of segment 1: (218, 62), step 4 of 47148",
                  "Before this step d = 2: d > 0, so the row moves down",
                  "    and 2*(dy - dx) = -16 is added: d = 2 - 16 = -14 after this step",
                  "Candidates: kept (218, 61), the row stays; moved (218, 62), the row moves down",
                  "Taken: (218, 62), the moved candidate",
                  "Simple DDA: (218, 62), the same pixel",
              }));
    // Steps count from 1, so step 0 is the state before the first pixel and gets a line of its
    // own.
    EXPECT_EQ(PixelCard(Default(), 0), TLines{"No pixel written yet: step 0 of 47148."});
    // Segment indices start at 0 although the card's own numbers start at 1, so -1 names no
    // segment; it is the counterpart of step 0.
    EXPECT_EQ(SegmentCard(Default(), -1), TLines{"No segment yet: the drawing has not begun."});
}

// The first segment of the second sweep: both pixel ends from the grid memory, the line drawn from
// its right end Q, the DDA from P.
TEST(Cards, EndsFromTheGridMemoryAndALineDrawnFromQ)
{
    // Each sweep has 50 grid lines of 49 segments, 2450 in all, so the zero-based index 2450 skips
    // the whole first sweep. The card counts from 1 and says 2451.
    const TLines card = SegmentCard(Default(), 2450);
    // An ASSERT, because the comparison below starts at card.begin() + 15: with a shorter card
    // that iterator would run past the end, so the test has to stop here.
    ASSERT_EQ(card.size(), 26u);
    EXPECT_EQ(card[0], "Segment 2451 of 4900: lines of constant y, grid line 0, points 0 to 1");
    // The 15 lines skipped are the title, five for each end, two on the 6-byte real and two on the
    // mapping. P lies to the right of Q, so the midpoint line starts at Q: dx = 215 - 211 = 4, dy
    // = 61 - 66 = -5. From e0 = -3 the five decisions see e = -3, -1, 1, -7, -5; four of them are
    // negative and move the column from 211 to 215. The DDA still runs from P to Q, so its x_inc
    // is -4 / 5.
    EXPECT_EQ(TLines(card.begin() + 15, card.end()),
              (TLines{
                  "P's pixel (215, 61) from the grid memory: column 214.90915782315006, row 60.798274223459234",
                  "Q's pixel (211, 66) from the grid memory: column 211.24465628751788, row 65.829400373142513",
                  "    each rounded to the nearest whole number, halves to even",
                  "Class 7: steep, upwards.",
                  "    At every step the row moves up and the column moves right when e < 0, stays when e >= 0.",
                  "From P (215, 61) to Q (211, 66), drawn from Q: dx 4, dy -5, 6 pixels, steps 27565 to 27570",
                  "Decision variable: e0 = -dy - 2*dx = -(-5) - 2*4 = -3",
                  "    when e < 0 the column moves right and e += 2*(-dy - dx) = 2*(-(-5) - 4) = 2",
                  "    when e >= 0 the column stays and e += -2*dx = -2*4 = -8",
                  "Simple DDA from P: 5 steps, x_inc = -0.80000000000000004, y_inc = 1;",
                  "    it differs from the midpoint line at 0 of 6 pixels",
              }));
    // An inner point's pixel was worked out for the segment before.
    EXPECT_EQ(SegmentCard(Default(), 1)[15],
              "P's pixel (225, 63) as the segment before worked it out: column 224.97729304585621,");
}

// Class 7 keeps e, the negated d of class 5: a pixel that moves (e < 0) and one that keeps (e >= 0).
TEST(Cards, APixelOfClass7)
{
    // The index is zero-based, so this is the segment that the cards call 1048. Its class and
    // first step are asserted before the cards are compared, because the steps used below mean
    // something else if the drawing's segments shift.
    const TRecordedSegment& s = Default().Segments()[1047];
    ASSERT_EQ(s.Line.Class, TLineClass::SteepUp);
    // FirstStep is the number of steps before the segment, not the step of its first pixel: that
    // pixel is step 11601, and step 11603 is pixel 11603 - 11600 = 3.
    ASSERT_EQ(s.FirstStep, 11600);
    // The increments 4 and -20 give dx = 10 and dy = -12, so e0 = 12 - 2*10 = -8. Step 11602 moves
    // and adds 4, which leaves the -4 that this step reads.
    EXPECT_EQ(PixelCard(Default(), 11603),
              (TLines{
                  "Pixel 3 of 13 of segment 1048: (321, 200), step 11603 of 47148",
                  "Before this step e = -4: e < 0, so the column moves right",
                  "    and 2*(-dy - dx) = 4 is added: e = -4 + 4 = 0 after this step",
                  "Candidates: kept (320, 200), the column stays; moved (321, 200), the column moves right",
                  "Taken: (321, 200), the moved candidate",
                  "Simple DDA: (321, 200), the same pixel",
              }));
    // The boundary case: e is exactly 0, and only e < 0 moves the column. Class 5 with d = -e
    // decides the same way, since d = 0 stays there too. A comparison with e <= 0 would take (322,
    // 199) instead.
    EXPECT_EQ(PixelCard(Default(), 11604),
              (TLines{
                  "Pixel 4 of 13 of segment 1048: (321, 199), step 11604 of 47148",
                  "Before this step e = 0: e >= 0, so the column stays",
                  "    and -2*dx = -20 is added: e = 0 - 20 = -20 after this step",
                  "Candidates: kept (321, 199), the column stays; moved (322, 199), the column moves right",
                  "Taken: (321, 199), the kept candidate",
                  "Simple DDA: (321, 199), the same pixel",
              }));
    // The argument is the last step drawn and the question is about the one after it, so
    // candidates and e are those of step 11604 above. The card gives the rule and the value but
    // neither the pixel taken nor the sum after the step, which would give the answer away.
    EXPECT_EQ(QuestionCard(Default(), 11603),
              (TLines{
                  "Which pixel comes next, step 11604?",
                  "Kept (321, 199): the column stays",
                  "Moved (322, 199): the column moves right",
                  "Before this step e = 0; the column moves right when e < 0, stays when e >= 0",
              }));
}

// Checks the wording apart from any drawing: first the rule of each class, then the reason for a
// single decision, with the events filled in by hand.
TEST(Cards, EveryClassInOneForm)
{
    // The position in this array is the class number, so the order must follow the values of
    // TLineClass. Entry 0 is the line that is not drawn at all.
    const char* const expected[] = {
        "left out: an end lies off the picture",
        "vertical, downwards. At every step the row moves down and the column stays.",
        "vertical, upwards, or a single point. At every step the row moves up and the column stays.",
        "diagonal, downwards to the right. At every step the column moves right and the row moves down.",
        "diagonal, upwards to the right. At every step the column moves right and the row moves up.",
        "steep, downwards. At every step the row moves down and the column moves right when d > 0, stays when d <= 0.",
        "shallow, downwards. At every step the column moves right and the row moves down when d > 0, stays when d <= "
        "0.",
        "steep, upwards. At every step the row moves up and the column moves right when e < 0, stays when e >= 0.",
        "shallow, upwards. At every step the column moves right and the row moves up when d > 0, stays when d <= 0.",
        "horizontal, to the right. At every step the column moves right and the row stays.",
    };
    for (int c = 0; c <= 9; ++c)
        EXPECT_EQ(DescriptionOf(static_cast<TLineClass>(c)), expected[c]) << c;
    // Only the four steep and shallow classes decide anything, so only they appear here. The two
    // rows with a value of 0 hold the boundary: d = 0 stays, and so does e = 0, although e moves
    // on the opposite sign.
    const struct {
        TLineClass lineClass;
        std::int32_t before;
        bool moved;
        const char* reason;
    } reasons[] = {
        {TLineClass::SteepDown, 3, true, "d = 3 > 0: the column moves right"},
        {TLineClass::SteepDown, 0, false, "d = 0 <= 0: the column stays"},
        {TLineClass::ShallowDown, -2, false, "d = -2 <= 0: the row stays"},
        {TLineClass::ShallowDown, 1, true, "d = 1 > 0: the row moves down"},
        {TLineClass::SteepUp, 0, false, "e = 0 >= 0: the column stays"},
        {TLineClass::SteepUp, -1, true, "e = -1 < 0: the column moves right"},
        {TLineClass::ShallowUp, 4, true, "d = 4 > 0: the row moves up"},
    };
    // Before and MovedTaken are set independently, so a row must hold a pair that its class
    // allows: for SteepUp, -1 goes with true and 0 with false.
    for (const auto& c : reasons) {
        TPixelEvent pixel;
        pixel.Class = c.lineClass;
        pixel.Decided = true;
        pixel.Before = c.before;
        pixel.MovedTaken = c.moved;
        EXPECT_EQ(DecisionReason(pixel), c.reason);
    }
}

// A line of one's own of each class, as its example loads it: the card after its first line.
TEST(Cards, ALineOfOnesOwnOfEachClass)
{
    // One entry for each example, in the order of LabExamples(): classes 1 to 9, then a single
    // point, which is class 2 again with 0 steps and both increments 0. A rule too long to follow
    // the class name moves to an indented line, as class 2 shows beside class 9. In class 5 the
    // decisions see d = -2, 4, -6, 0, and the 0 keeps column 371 where the DDA has 370 + 4 * 0.375
    // = 371.5 and takes 372; that tie is its one differing pixel.
    const TLines expected[] = {
        {"Class 1: vertical, downwards. At every step the row moves down and the column stays.",
         "From P (370, 245) to Q (370, 253), drawn from P: dx 0, dy 8, 9 pixels, steps 1 to 9",
         "No decision variable: every step moves as the class says.",
         "Simple DDA from P: 8 steps, x_inc = 0, y_inc = 1;", "    it differs from the midpoint line at 0 of 9 pixels"},
        {"Class 2: vertical, upwards, or a single point.", "    At every step the row moves up and the column stays.",
         "From P (370, 253) to Q (370, 245), drawn from P: dx 0, dy -8, 9 pixels, steps 1 to 9",
         "No decision variable: every step moves as the class says.",
         "Simple DDA from P: 8 steps, x_inc = 0, y_inc = -1;",
         "    it differs from the midpoint line at 0 of 9 pixels"},
        {"Class 3: diagonal, downwards to the right.",
         "    At every step the column moves right and the row moves down.",
         "From P (370, 245) to Q (376, 251), drawn from P: dx 6, dy 6, 7 pixels, steps 1 to 7",
         "No decision variable: every step moves as the class says.",
         "Simple DDA from P: 6 steps, x_inc = 1, y_inc = 1;", "    it differs from the midpoint line at 0 of 7 pixels"},
        {"Class 4: diagonal, upwards to the right.", "    At every step the column moves right and the row moves up.",
         "From P (370, 251) to Q (376, 245), drawn from P: dx 6, dy -6, 7 pixels, steps 1 to 7",
         "No decision variable: every step moves as the class says.",
         "Simple DDA from P: 6 steps, x_inc = 1, y_inc = -1;",
         "    it differs from the midpoint line at 0 of 7 pixels"},
        {"Class 5: steep, downwards.", "    At every step the row moves down and the column moves right when d > 0,",
         "    stays when d <= 0.",
         "From P (370, 245) to Q (373, 253), drawn from P: dx 3, dy 8, 9 pixels, steps 1 to 9",
         "Decision variable: d0 = 2*dx - dy = 2*3 - 8 = -2",
         "    when d > 0 the column moves right and d += 2*(dx - dy) = 2*(3 - 8) = -10",
         "    when d <= 0 the column stays and d += 2*dx = 2*3 = 6",
         "Simple DDA from P: 8 steps, x_inc = 0.375, y_inc = 1;",
         "    it differs from the midpoint line at 1 of 9 pixels"},
        {"Class 6: shallow, downwards.", "    At every step the column moves right and the row moves down when d > 0,",
         "    stays when d <= 0.",
         "From P (370, 245) to Q (378, 248), drawn from P: dx 8, dy 3, 9 pixels, steps 1 to 9",
         "Decision variable: d0 = 2*dy - dx = 2*3 - 8 = -2",
         "    when d > 0 the row moves down and d += 2*(dy - dx) = 2*(3 - 8) = -10",
         "    when d <= 0 the row stays and d += 2*dy = 2*3 = 6",
         "Simple DDA from P: 8 steps, x_inc = 1, y_inc = 0.375;",
         "    it differs from the midpoint line at 1 of 9 pixels"},
        {"Class 7: steep, upwards.",
         "    At every step the row moves up and the column moves right when e < 0, stays when e >= 0.",
         "From P (370, 253) to Q (373, 245), drawn from P: dx 3, dy -8, 9 pixels, steps 1 to 9",
         "Decision variable: e0 = -dy - 2*dx = -(-8) - 2*3 = 2",
         "    when e < 0 the column moves right and e += 2*(-dy - dx) = 2*(-(-8) - 3) = 10",
         "    when e >= 0 the column stays and e += -2*dx = -2*3 = -6",
         "Simple DDA from P: 8 steps, x_inc = 0.375, y_inc = -1;",
         "    it differs from the midpoint line at 1 of 9 pixels"},
        {"Class 8: shallow, upwards.",
         "    At every step the column moves right and the row moves up when d > 0, stays when d <= 0.",
         "From P (370, 248) to Q (377, 245), drawn from P: dx 7, dy -3, 8 pixels, steps 1 to 8",
         "Decision variable: d0 = -2*dy - dx = -2*(-3) - 7 = -1",
         "    when d > 0 the row moves up and d += 2*(-dy - dx) = 2*(-(-3) - 7) = -8",
         "    when d <= 0 the row stays and d += -2*dy = -2*(-3) = 6",
         "Simple DDA from P: 7 steps, x_inc = 1, y_inc = -0.42857142857142855;",
         "    it differs from the midpoint line at 0 of 8 pixels"},
        {"Class 9: horizontal, to the right. At every step the column moves right and the row stays.",
         "From P (370, 245) to Q (378, 245), drawn from P: dx 8, dy 0, 9 pixels, steps 1 to 9",
         "No decision variable: every step moves as the class says.",
         "Simple DDA from P: 8 steps, x_inc = 1, y_inc = 0;", "    it differs from the midpoint line at 0 of 9 pixels"},
        {"Class 2: vertical, upwards, or a single point.", "    At every step the row moves up and the column stays.",
         "From P (370, 245) to Q (370, 245), drawn from P: dx 0, dy 0, 1 pixel, steps 1 to 1",
         "No decision variable: every step moves as the class says.",
         "Simple DDA from P: 0 steps, x_inc = 0, y_inc = 0;", "    it differs from the midpoint line at 0 of 1 pixel"},
    };
    const auto examples = LabExamples();
    // expected is indexed with the examples' index below, so an example added without its card has
    // to stop the test here and not read past the array.
    ASSERT_EQ(std::size(expected), examples.size());
    for (std::size_t i = 0; i < examples.size(); ++i) {
        SCOPED_TRACE(examples[i].Name);
        // A record of one line holds a single segment, so its card is always asked for with index
        // 0.
        const TDrawingRecord record = TDrawingRecord::OfLine(examples[i].From, examples[i].To);
        const TLines card = SegmentCard(record, 0);
        // The first line is put together from the example's own ends, which is why the table above
        // leaves it out and the next check starts at the second line.
        EXPECT_EQ(card[0],
                  "A line of one's own on a picture of 750 x 500 pixels: P " + PixelText(examples[i].From) + ", Q " +
                      PixelText(examples[i].To));
        EXPECT_EQ(TLines(card.begin() + 1, card.end()), expected[i]);
    }
    // A pixel of a line of one's own names the line, and its DDA pixel where it differs.
    const TDrawingRecord six = TDrawingRecord::OfLine({370, 245}, {378, 248});
    // With a single segment the step and the pixel number agree. Pixel 5 lies four columns after
    // P, at 370 + 4 = 374, and its decision finds d = 0, so the row stays at 246.
    EXPECT_EQ(PixelCard(six, 5).front(), "Pixel 5 of 9 of the line: (374, 246), step 5 of 9");
    // The DDA's row is 245 + 4 * 0.375 = 246.5, which it takes up to 247. This half does not go to
    // the even number, unlike the halves of the window mapping.
    EXPECT_EQ(PixelCard(six, 5).back(), "Simple DDA: (374, 247), another pixel than the midpoint line's");
    // An end off the picture.
    EXPECT_EQ(SegmentCard(TDrawingRecord::OfLine({10, 10}, {800, 20}), 0),
              (TLines{"A line of one's own on a picture of 750 x 500 pixels: P (10, 10), Q (800, 20)",
                      "Nothing is drawn: the end Q (800, 20) lies off the picture (columns 0 to 749,",
                      "    rows 0 to 499), and a line is drawn only with both ends on it."}));
}

// The value that the mapping rounded: 17 digits, or every digit where those 17 would read as a
// half that it is not, so that the side it lies on, which decides the rounding, is seen.
TEST(Cards, AValueNearAHalfIsWrittenInFull)
{
    // Far from a half, 17 digits are enough to show which way the value rounds.
    EXPECT_EQ(UnroundedText(Literal("214.90915782315006")), "214.90915782315006");
    // A true half keeps its short form, so a card that reads .5 means exactly that.
    EXPECT_EQ(UnroundedText(Literal("250.5")), "250.5");
    // This value lies 2^-56 below 250.5, much closer than the doubles near 250 are spaced. Cut to
    // 17 digits it would read 250.5, so the full expansion is written to show that it lies below
    // the half.
    EXPECT_EQ(UnroundedText(Literal("250.49999999999999998612221219218554324470460414886474609375")),
              "250.49999999999999998612221219218554324470460414886474609375");
}
