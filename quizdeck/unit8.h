// Question window of topic 8.
#pragma once

#include "questionwindow.h"

class TForm8 : public QuestionWindow
{
public:
    TForm8() : QuestionWindow(8) {}
};

inline TForm8 *Form8 = nullptr;
