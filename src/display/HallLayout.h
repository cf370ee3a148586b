#pragma once
// Where each part of the hall layout goes, for any window size. Everything is a share of the
// window: bands from top to bottom (the two colour blocks, each with its caption strip over its
// score; the penalty lamps under each block; a line for the bout's state; the clock), with
// one margin all round and between the blocks. The blocks are mirror images about the centre
// line, and so are the lamps: step 1 of each row nearest the centre, growing outwards.

#include <QRect>

#include <array>

namespace pelmar {

// The shares the layout is made of, for everything that lays the board out the same way (the
// network pages are sent them: see HallLayoutJson).
namespace hallshare {
inline constexpr double Margin = 0.016; // of the window's shorter side, all round and between the blocks
inline constexpr double Frame = 0.4;    // the winner's frame, of the margin
// The bands from top to bottom as shares of the height inside the margins. The score band
// holds digits and the comma's foot; with the clock band it is sized so that on a 1080-pixel
// screen the score digits stand over 400 pixels and the clock's over 250.
inline constexpr double Caption = 0.0669;
inline constexpr double Score = 0.518;
inline constexpr double Gap = 0.0086;
inline constexpr double Lamps = 0.0669;
inline constexpr double State = 0.060;
// The clock band takes the rest (about 0.271).
// With names: a strip of two lines, the colour word with the club over the name; the score
// band gives up what it takes beyond the plain strip.
inline constexpr double NamedCaption = 0.15;
// Along a lamp row, in lamp diameters, from the centre line outwards: the row letter, a
// small gap, three lamps with small gaps, and a wider gap before the next row.
inline constexpr double LabelWidth = 0.8;
inline constexpr double SmallGap = 0.15;
inline constexpr double RowGap = 0.55;
inline constexpr double RowLength = LabelWidth + 3 * (SmallGap + 1.0);
// All three rows: a lamp is at most the block's width over this.
inline constexpr double LampRun = 3 * RowLength + 2 * RowGap;
} // namespace hallshare

struct HallGeometry {
    static constexpr int Left = 0, Right = 1;
    int margin = 0;
    std::array<QRect, 2> blocks;   // the colour blocks
    std::array<QRect, 2> captions; // caption strip at the top of each block
    std::array<QRect, 2> scores;   // the score's box: digit tops at its top, the comma's foot at its bottom
    int frame = 0;                 // width of the winner's frame, drawn inside its block
    // Lamps row by row (J, K, M), step 1 first; and the row letters.
    std::array<std::array<QRect, 9>, 2> lamps;
    std::array<std::array<QRect, 3>, 2> rowLabels;
    std::array<QRect, 2> lampBands; // all of each side's lamps and letters
    QRect stateLine;                // words for the bout's state, above the clock
    QRect clockBand;                // the clock, or the ten-second count, and nothing else
    QRect clock;                    // the clock digits' box
    QRect pie;                      // ten-second count: the pie, left of the centre line...
    QRect count;                    // ...and its seconds, right of it, as high as the clock
    QRect message;                  // the message board's text area
};

// With names the caption strips grow to carry them at a size a hall reads, and the score band
// gives up what they take; without names the layout is the one it always was.
HallGeometry LayOutHall(int width, int height, bool names = false);

} // namespace pelmar
