// Question window of topic 7.
#pragma once

#include "questionwindow.h"

class TForm10 : public QuestionWindow
{
public:
    TForm10() : QuestionWindow(10) {}
};

inline TForm10 *Form10 = nullptr;
