// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include "fonts_p.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHash>
#include <QPalette>
#include <QStringList>
#include <QWidget>

#include <cstdio>

namespace formkit {

namespace {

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
        // The id is negative when loading fails. The loaded file must also offer the very family
        // asked for, since lookUpFace returns that name for QFont to match.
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
    // Unused places in the fixed array of four are null and are skipped.
    for (const char *family : standIn.families) {
        if (family)
            looked << QLatin1Char('"') + QString::fromLatin1(family) + QLatin1Char('"');
    }
    const QString program = QCoreApplication::applicationName();
    const QString remedy = missingFaceRemedy(standIn);
    const QString message =
        QStringLiteral("%1: none of the faces %2 for \"%3\" is installed, %4; "
                       "texts may not fit their boxes")
            .arg(program.isEmpty() ? QStringLiteral("formkit") : program,
                 looked.join(QStringLiteral(", ")), QString::fromLatin1(standIn.face), remedy);
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// A face outside the table is returned unchanged and without a warning. With Book Antiqua missing,
// the next family in its row is tried, and so on.
QString lookUpFace(const QString &face)
{
    for (const StandIn &standIn : standIns()) {
        if (face != QLatin1String(standIn.face))
            continue;
        for (const char *family : standIn.families) {
            if (!family)
                continue;
            const QString name = QString::fromLatin1(family);
            if (QFontDatabase::hasFamily(name) || loadCarriedFace(name))
                return name;
        }
        // The designed name is still returned, leaving the substitute to Qt.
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
    // Pixels, not points, so the text keeps its size whatever the screen's resolution setting.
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
    // The disabled group is left out, so disabled widgets keep their own text colour. Three roles
    // are set because different widgets draw their text with different ones.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
        palette.setColor(group, QPalette::ButtonText, color);
    }
    widget->setPalette(palette);
}

} // namespace formkit
