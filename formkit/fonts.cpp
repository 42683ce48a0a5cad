// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHash>
#include <QPalette>
#include <QStringList>
#include <QWidget>

#include <cstdio>

namespace formkit {

namespace {

struct StandIn {
    const char *face;
    // In order of preference; the first that is installed (or, on Windows, carried and loaded) wins.
    const char *families[4];
    // What to tell the user when none of them is there.
    const char *remedy;
};

#ifdef Q_OS_WIN
// Windows has "Palatino Linotype" where "Book Antiqua" is missing; the raster "MS Sans Serif"
// would not scale, so its TrueType successor stands for it. Wine has none of the serif faces,
// so the programs carry stand-ins of their own (formkit/fonts).
constexpr StandIn standIns[] = {
    {"Book Antiqua", {"Book Antiqua", "Palatino Linotype", "P052", nullptr}, nullptr},
    {"Times New Roman", {"Times New Roman", "Liberation Serif", nullptr, nullptr}, nullptr},
    {"MS Sans Serif", {"Microsoft Sans Serif", "Liberation Sans", nullptr, nullptr}, nullptr},
    // Signs of school maths in bold, for those the text's face lacks; Windows has no such face.
    {"DejaVu Serif", {"DejaVu Serif", nullptr, nullptr, nullptr}, nullptr},
};

#else
// fontconfig would answer a missing face with its generic default (a sans for Book Antiqua),
// so the stand-ins are chosen here, in order of preference.
constexpr StandIn standIns[] = {
    {"Book Antiqua", {"Book Antiqua", "P052", "TeX Gyre Pagella", "URW Palladio L"},
     "the package fonts-urw-base35 holds P052"},
    {"Times New Roman", {"Times New Roman", "Liberation Serif", "Tinos", "DejaVu Serif"},
     "the package fonts-liberation2 holds Liberation Serif"},
    {"MS Sans Serif", {"MS Sans Serif", "Liberation Sans", "DejaVu Sans", "Arimo"},
     "the package fonts-liberation2 holds Liberation Sans"},
    {"DejaVu Serif", {"DejaVu Serif", nullptr, nullptr, nullptr}, "the package fonts-dejavu-core holds DejaVu Serif"},
};
#endif

#ifdef MATHLESSON_CARRIED_FACES
struct CarriedFace {
    const char *family;
    const char *resource;
};

constexpr CarriedFace carriedFaces[] = {
    {"P052", ":/formkit/fonts/P052-Bold.otf"},
    {"Liberation Serif", ":/formkit/fonts/LiberationSerif-Bold.ttf"},
    {"Liberation Sans", ":/formkit/fonts/LiberationSans-Regular.ttf"},
    {"DejaVu Serif", ":/formkit/fonts/DejaVuSerif-Bold.ttf"},
};

// Loads the program's own copy of a family; false when it carries none or it cannot be loaded.
bool loadCarriedFace(const QString &family)
{
    for (const CarriedFace &carried : carriedFaces) {
        if (family != QLatin1String(carried.family))
            continue;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(carried.resource));
        return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(family);
    }
    return false;
}
#else
bool loadCarriedFace(const QString &)
{
    return false;
}
#endif

// Says once per face why texts may look wrong: nothing else would tell the user.
void reportMissing(const StandIn &standIn)
{
    QStringList looked;
    for (const char *family : standIn.families) {
        if (family)
            looked << QLatin1Char('"') + QString::fromLatin1(family) + QLatin1Char('"');
    }
    const QString program = QCoreApplication::applicationName();
#ifdef Q_OS_WIN
    const QString remedy = QStringLiteral("and the program's own copies could not be loaded");
#else
    const QString remedy = QString::fromLatin1(standIn.remedy);
#endif
    const QString message = QStringLiteral("%1: none of the faces %2 for \"%3\" is installed, %4; "
                                           "texts may not fit their boxes")
                                .arg(program.isEmpty() ? QStringLiteral("formkit") : program,
                                     looked.join(QStringLiteral(", ")),
                                     QString::fromLatin1(standIn.face), remedy);
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

QString lookUpFace(const QString &face)
{
    for (const StandIn &standIn : standIns) {
        if (face != QLatin1String(standIn.face))
            continue;
        for (const char *family : standIn.families) {
            if (!family)
                continue;
            const QString name = QString::fromLatin1(family);
            if (QFontDatabase::hasFamily(name) || loadCarriedFace(name))
                return name;
        }
        reportMissing(standIn);
        return face;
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
