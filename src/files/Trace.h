// The drawing as a trace: JSON Lines, UTF-8, each record ended by LF, the same bytes on every
// build. The first record names the format and its version, the ten panel texts and the picture's
// size, and the values the drawing worked with:
//   {"format":"orthoplot-trace","version":1,"panel":{"alfa":"20",...},"width":750,"height":500,
//    "mapping":{...},"projection":{...}}
// then one record per segment, in drawing order:
//   {"segment":0,"sweep":"x","line":0,"point":0,"p":[x,y,z],"q":[x,y,z],"p_uv":[u,v],"q_uv":[u,v],
//    "from":[column,row],"to":[column,row],"from_memory":[false,false],"class":6,"dx":5,"dy":2,
//    "pixels":[[column,row],...],"d":[null,[before,after],...]}
// where the sample points and picture-plane values are exact decimal texts (strings), "from" and
// "to" the ends as the segment gives them (before the pixel line orders them), "class" 1 to 9 or
// 0 when the segment draws nothing, and "d" the decision variable before and after each step of a
// sloped class (null for the first pixel and for the straight classes); and a last record that
// says how the drawing ended:
//   {"end":"ok","segments":4900,"steps":38123}
//   {"end":"fault","message":"Floating point division by zero.","segments":0,"steps":0}
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "drawing/DrawingRecord.h"
#include "drawing/PanelTexts.h"

inline constexpr int TraceVersion = 1;

// The trace of the panel's drawing, drawn from the texts; a record of one line (OneLine) is
// written as LineTrace writes it.
std::string DrawingTrace(const TPanelTexts& Texts, const TDrawingRecord& Record);

// The trace of one pixel line (TDrawingRecord::OfLine): a header with the format, its version, the
// picture's size and the two ends as given, one segment record with the fields of its pixel line
// and the simple DDA's pixels from the first end ("dda", view/SimpleDda.h), and the end record:
//   {"format":"orthoplot-trace","version":1,"width":750,"height":500,"line":[370,245,377,248]}
//   {"segment":0,"from":[370,245],"to":[377,248],"class":6,"dx":7,"dy":3,"pixels":[[370,245],...],
//    "d":[null,[-1,5],...],"dda":[[370,245],...]}
//   {"end":"ok","segments":1,"steps":8}
// A line with an end off the picture draws nothing: its "pixels", "d" and "dda" are empty, and its
// record ends with the reason ("reason":"Nothing is drawn: the end Q (800, 20) lies off ...").
std::string LineTrace(const TDrawingRecord& Record);
