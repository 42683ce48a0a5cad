// Set-up of the game's application object, before its window is created.
#pragma once

void initGridApplication();
