// The control panel: the whole input of the program, and the handlers that act on it.
#pragma once

#include "platform/Forms.h"

class TControl_Panel : public TForm {
public:
    TControl_Panel();

    TButton* Start_Button = nullptr;
    TStaticText* StaticText10 = nullptr;
    TEdit* EditAlfa = nullptr;
    TEdit* EditBeta = nullptr;
    TStaticText* StaticText14 = nullptr;
    TStaticText* StaticText15 = nullptr;
    TStaticText* StaticText16 = nullptr;
    TEdit* EditX1 = nullptr;
    TEdit* EditX2 = nullptr;
    TEdit* EditY1 = nullptr;
    TEdit* EditY2 = nullptr;
    TButton* Exit_Button = nullptr;
    TStaticText* StaticText1 = nullptr;
    TEdit* EditBoundX1 = nullptr;
    TEdit* EditBoundX2 = nullptr;
    TEdit* EditBoundY1 = nullptr;
    TEdit* EditBoundY2 = nullptr;
    TStaticText* StaticText2 = nullptr;
    TStaticText* StaticText3 = nullptr;
    TStaticText* StaticText4 = nullptr;
    TStaticText* StaticText5 = nullptr;
    TStaticText* StaticText11 = nullptr;
    TStaticText* StaticText12 = nullptr;

    // "Start": reads the panel and draws the surface.
    void Plocha(TObject* Sender);
    // "Exit": ends the program at once.
    void Exit(TObject* Sender);
    // Leaving EditX1, EditX2 or EditY1: derives the window's upper bound from the view's
    // proportions.
    void SetY2(TObject* Sender);
    // Creation: sets up the view window.
    void SetDraw3D(TObject* Sender);
};

// The one panel form.
extern TControl_Panel* Control_Panel;

// The function limits: the rectangle of the (x, y) plane that a Start samples. Zero until the
// first Start.
extern double BoundX1, BoundX2, BoundY1, BoundY2;
