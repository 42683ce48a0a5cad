#pragma once

#include <QString>

namespace formkit {

// Application-modal box with one OK button and no icon; returns when it is closed.
void ShowMessageBox(const QString &text, const QString &caption);

} // namespace formkit
