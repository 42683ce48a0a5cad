#include "startup.h"

#include "application.h"
#include "glyphs.h"

void initGridApplication()
{
    formkit::initApplication(formkit::gridgameIcon());
}
