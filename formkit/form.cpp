// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form.h"

#include "form_p.h"
#include "screenfit.h"

#include <QPalette>
#include <QString>
#include <QWidget>

namespace formkit {

// Gives a top-level window its names, title bar, fixed client size, place and background from a
// FormSpec. The flags come first because fitScreensTo needs them with the size, and keepOnScreen
// comes last, once size and position are set. Call it before showing the form, as setWindowFlags
// hides a visible window.
void setupForm(QWidget *form, const FormSpec &spec)
{
    form->setObjectName(QString::fromLatin1(spec.name));
    form->setWindowTitle(QString::fromUtf8(spec.caption));

    // CustomizeWindowHint turns off the default title bar buttons, so only those named here are
    // asked for.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (spec.titleBar == TitleBar::MenuAndMinimize)
        flags |=
            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    flags |= platformFormFlags();
    form->setWindowFlags(flags);
    fitScreensTo(spec.clientSize, flags);

    form->setFixedSize(spec.clientSize);
    form->move(spec.framePos);

    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, toQColor(spec.color));
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    keepOnScreen(form);
}

} // namespace formkit
