// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "modalguard.h"
#include "screenfit.h"
#include "spoken.h"
#include "wayland.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace formkit {

namespace {

// Fusion, with two of the platform's ways. Fusion draws keyboard focus as a ring in the
// highlight colour, which vanishes on the quiz's panels (they are the highlight colour) and is
// faint elsewhere. The platform the programs were designed for draws a dotted rectangle inside
// the focused control instead; dots that alternate black and white stand out at 3:1 or more
// against any colour under them.
class FormStyle : public QProxyStyle
{
public:
    FormStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    { }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameFocusRect)
            drawFocusDots(option->state, option->rect, painter);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // Fusion marks a focused push button only by the colour of its outline.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && (option->state & State_HasFocus))
            drawFocusDots(option->state, subElementRect(SE_PushButtonFocusRect, option, widget),
                          painter);
    }

    // The platform's message boxes show no picture on their buttons (the box takes off any a
    // style gives). Fusion's yes would also have Qt look the picture up in the icon theme for
    // every box, file by file, in the click that opens it (bench/README.md#click-to-frame).
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    static void drawFocusDots(State state, const QRect &rect, QPainter *painter)
    {
        // As the platform does: shown once the keyboard has moved the focus.
        if (!(state & State_KeyboardFocusChange) || rect.width() < 3 || rect.height() < 3)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setBrush(Qt::NoBrush);
        const QRectF dots = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->setPen(QPen(Qt::white, 1));
        painter->drawRect(dots);
        QPen black(Qt::black, 1, Qt::CustomDashLine, Qt::FlatCap);
        black.setDashPattern({1, 1});
        painter->setPen(black);
        painter->drawRect(dots);
        painter->restore();
    }
};

} // namespace

void initApplication(const QIcon &icon)
{
    keepWholeDevicePixels();
    QApplication::setStyle(new FormStyle);
    QApplication::setWindowIcon(icon);
    installSpokenRoles();
    refuseAccessibleInputBehindModalBoxes();
    watchWaylandWindows();
}

} // namespace formkit
