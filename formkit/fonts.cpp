// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QPalette>
#include <QWidget>

namespace formkit {

namespace {

struct StandIn {
    const char *face;
    const char *families[3];
};

// fontconfig would answer a missing face with its generic default (a sans for Book Antiqua),
// so the stand-ins are chosen here, in order of preference.
constexpr StandIn standIns[] = {
    {"Book Antiqua", {"P052", "TeX Gyre Pagella", "URW Palladio L"}},
    {"Times New Roman", {"Liberation Serif", "Tinos", "DejaVu Serif"}},
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans", "Arimo"}},
};

QString lookUpFace(const QString &face)
{
    if (QFontDatabase::hasFamily(face))
        return face;
    for (const StandIn &standIn : standIns) {
        if (face != QLatin1String(standIn.face))
            continue;
        for (const char *family : standIn.families) {
            if (QFontDatabase::hasFamily(QString::fromLatin1(family)))
                return QString::fromLatin1(family);
        }
    }
    return face;
}

} // namespace

QString resolveFace(const QString &face)
{
    // Asking the font database is slow and the windows ask for three faces dozens of times.
    static QHash<QString, QString> resolved;
    auto found = resolved.constFind(face);
    if (found == resolved.constEnd())
        found = resolved.insert(face, lookUpFace(face));
    return *found;
}

QFont makeFont(const FontSpec &spec)
{
    QFont font(resolveFace(QString::fromLatin1(spec.face)));
    font.setPixelSize(spec.height);
    font.setBold(spec.bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void applyFont(QWidget *widget, const FontSpec &spec)
{
    widget->setFont(makeFont(spec));
    QPalette palette = widget->palette();
    const QColor color = toQColor(spec.color);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
        palette.setColor(group, QPalette::ButtonText, color);
    }
    widget->setPalette(palette);
}

} // namespace formkit
