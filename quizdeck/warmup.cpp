// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "warmup.h"

#include "jpeg.h"

#include <QResource>
#include <QThread>

#include <mutex>
#include <thread>
#include <utility>

#ifdef MATHLESSON_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#ifdef MATHLESSON_SESSION_BUS
#include <QDBusConnection>
#endif

namespace {

constexpr const char *backgroundResource = ":/quizdeck/background.jpg";

QImage decodeBackground(QString *error)
{
    return formkit::decodeJpeg(backgroundJpeg(), error);
}

// What the thread makes is read only after it has been joined.
struct WarmUp {
    std::thread thread;
    QImage picture;
    QString error;
    bool taken = false;
    // Only waits: for the session bus, which on an X server without one means for dbus-launch.
    std::thread bus;

    ~WarmUp()
    {
        join();
        joinBus();
    }
    void join() { finish(thread); }
    void joinBus() { finish(bus); }
    static void finish(std::thread &running)
    {
        if (running.joinable())
            running.join();
    }
};

WarmUp &warmUp()
{
    static WarmUp instance;
    return instance;
}

#ifdef MATHLESSON_FONTCONFIG
// P052 comes as a Type 1 and an OpenType file of the same design. Qt would take the Type 1 one,
// which FreeType reads and draws much more slowly (bench/README.md#start-up), and Windows gets the
// OpenType one: so the Type 1 file is left out where the other is there.
constexpr char leaveOutType1P052[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><selectfont><rejectfont><pattern>
  <patelt name="family"><string>P052</string></patelt>
  <patelt name="fontformat"><string>Type 1</string></patelt>
</pattern></rejectfont></selectfont></fontconfig>
)";

bool hasP052(FcConfig *config)
{
    FcPattern *pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, "P052", nullptr);
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet *found = pattern && objects ? FcFontList(config, pattern, objects) : nullptr;
    const bool any = found && found->nfont > 0;
    if (found)
        FcFontSetDestroy(found);
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    return any;
}

// Reading fontconfig's configuration and caches is the larger part of the first text's cost;
// Qt's font database finds it done, and must not have read another one before.
void loadFontConfiguration()
{
    FcConfig *config = FcInitLoadConfig();
    if (config
        && FcConfigParseAndLoadFromMemory(
            config, reinterpret_cast<const FcChar8 *>(leaveOutType1P052), FcFalse)
        && FcConfigBuildFonts(config) && hasP052(config)) {
        FcConfigSetCurrent(config);
    } else {
        // Without the OpenType file the Type 1 one is still far better than no P052.
        FcInit();
    }
    if (config)
        FcConfigDestroy(config);
}
#else
void loadFontConfiguration() { }
#endif

#ifdef MATHLESSON_SESSION_BUS
// Qt's accessibility bridge starts at the first control it is told of, and first of all
// connects to the session bus, mostly waiting, in the middle of the chooser's building. It
// does so on X and Wayland, unless it is given the accessibility bus itself.
bool bridgeWillConnectSessionBus()
{
    if (qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS"))
        return false;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform.contains(u"xcb") || platform.contains(u"wayland");
}
#endif

std::once_flag fontConfigurationLoaded;

} // namespace

void awaitFontConfiguration()
{
    std::call_once(fontConfigurationLoaded, loadFontConfiguration);
}

void awaitSessionBus()
{
    warmUp().joinBus();
}

void startQuizWarmUp()
{
    WarmUp &state = warmUp();
    if (state.thread.joinable() || state.taken)
        return;
#ifdef MATHLESSON_SESSION_BUS
    if (bridgeWillConnectSessionBus()) {
        // Qt takes the first thread that asks for its thread data for the program's main one;
        // the bus's would be first, and may still be waiting when the application is made.
        QThread::currentThread();
        state.bus = std::thread([] { QDBusConnection::sessionBus(); });
    }
#endif
    state.thread = std::thread([&state] {
        awaitFontConfiguration();
        state.picture = decodeBackground(&state.error);
    });
}

QByteArray backgroundJpeg()
{
    return QResource(QString::fromLatin1(backgroundResource)).uncompressedData();
}

QImage takeBackgroundPicture(QString *error)
{
    WarmUp &state = warmUp();
    state.join();
    if (state.taken || (state.picture.isNull() && state.error.isEmpty()))
        return decodeBackground(error);
    state.taken = true;
    if (error)
        *error = state.error;
    return std::exchange(state.picture, QImage());
}
