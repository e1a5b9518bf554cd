#include "rendering/Storage.h"

#include "foundation/RUtilsMessages.h"
#include "foundation/RUtilsPaths.h"
#include "rendering/BitmapCache.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryFile>
#include <QThread>

#include <cstdio>

namespace {

std::unique_ptr<Storage>& TheStorage()
{
    static std::unique_ptr<Storage> storage;
    return storage;
}

} // namespace

Storage& Storage::Instance()
{
    std::unique_ptr<Storage>& storage = TheStorage();
    if (!storage)
        storage = std::make_unique<Storage>();
    return *storage;
}

void Storage::Unload()
{
    // The cache's entries point at holders of this window: they go first.
    if (TheStorage())
        BitmapCache::Instance().Clear(QDateTime::currentDateTime().addYears(1000));
    TheStorage().reset();
}

Storage::Storage()
{
    m_background.setInterval(BackgroundIntervalMs);
    QObject::connect(&m_background, &QTimer::timeout, [this] { BackgroundTick(); });
}

Storage::~Storage() = default;

const QImage& Storage::Photo()
{
    if (!m_photo.isNull())
        return m_photo;
    // A small camera, 16 x 16 on a transparent ground: body, lens and flash.
    m_photo = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
    m_photo.fill(Qt::transparent);
    QPainter painter(&m_photo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    painter.setBrush(QColor(90, 90, 90));
    painter.drawRoundedRect(QRectF(1.5, 4.5, 13, 9), 1.5, 1.5);
    painter.drawRect(QRectF(5.5, 2.5, 5, 2));
    painter.setBrush(QColor(150, 200, 255));
    painter.drawEllipse(QPointF(8, 9), 2.7, 2.7);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 90));
    painter.drawRect(QRectF(11.5, 5.5, 2, 1.5));
    return m_photo;
}

const QImage& Storage::NewVisitor()
{
    if (!m_newVisitor.isNull())
        return m_newVisitor;
    // A person's head and shoulders with a blue plus, 16 x 16 on a transparent ground.
    m_newVisitor = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
    m_newVisitor.fill(Qt::transparent);
    QPainter painter(&m_newVisitor);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(110, 110, 110));
    painter.drawEllipse(QPointF(6, 5), 3, 3);
    painter.drawRoundedRect(QRectF(1, 9, 10, 6), 3, 3);
    painter.setBrush(QColor(0, 0, 255));
    painter.drawRect(QRectF(12, 8, 2, 7));
    painter.drawRect(QRectF(9.5, 10.5, 7, 2));
    return m_newVisitor;
}

QorImage* Storage::LoadBmpCache(qint16 index)
{
    auto& holder = m_bmpCache[index];
    holder = std::make_unique<QorImage>(index);
    return holder.get();
}

void Storage::UnloadBmpCache(qint16 index)
{
    m_bmpCache.erase(index);
}

template <typename Condition> void Storage::WaitUntil(qint16 timeout, Condition done)
{
    // A time-out of whole seconds from now; counted on the clock's seconds it could end at once.
    const QDeadlineTimer deadline(qint64(timeout) * 1000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        // The port moves its bytes meanwhile; no need to spin the processor.
        QThread::msleep(2);
    }
}

bool Storage::WriteToCOMPort(const QByteArray& data, qint16 timeout)
{
    if (!m_comPort)
        return false;
    m_comPort->Output(data);
    WaitUntil(timeout, [&] { return m_comPort->OutBufferCount() < 1; });
    return m_comPort->OutBufferCount() == 0;
}

bool Storage::ReadComPortBytes(QByteArray& data, qint16 count, qint16 timeout)
{
    data.clear();
    if (!m_comPort)
        return false;
    WaitUntil(timeout, [&] { return m_comPort->InBufferCount() >= count; });
    data = m_comPort->Input();
    return data.size() == count;
}

bool Storage::ReadComPortByteStream(QByteArray& data, qint16 count, qint16 timeout)
{
    data.clear();
    if (!m_comPort)
        return false;
    WaitUntil(timeout, [&] {
        data += m_comPort->Input();
        return data.size() >= count && data.endsWith('\0');
    });
    data += m_comPort->Input();
    return data.size() >= count;
}

QString Storage::ScannedFile()
{
    return RUtils::TempFilePath(QStringLiteral("PictavoScanned.jpg"));
}

bool Storage::DoImageScan()
{
    m_scanned = false;
    if (!m_scanner)
        return false;
    try {
        m_scanner->StartSession([this](bool& cancel) {
            try {
                m_scanner->SetSaveJPGChromFactor(3);
                m_scanner->SetSaveJPGLumFactor(3);
                m_scanner->SaveFile(ScannedFile());
                cancel = true;
                m_scanned = true;
            } catch (...) {
                // A picture that cannot be saved ends the handler; the scan counts as failed.
            }
        });
    } catch (...) {
        return false;
    }
    return m_scanned;
}

bool Storage::DoScan(const QString& fileName)
{
    m_scanned = false;
    if (!m_scanner)
        return false;
    // The picture is saved to a new file beside the target and takes the target's name only once
    // it is complete, so a failed or cancelled scan leaves the picture there before untouched.
    const QFileInfo target(fileName);
    QTemporaryFile scratch(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
    try {
        m_scanner->OpenDSM();
        if (m_scanner->DataSourceCount() == 0) {
            RUtils::ShowError(QStringLiteral("No scanner devices found."), QStringLiteral("Scan"));
            return false;
        }
        if (!scratch.open())
            return false;
        scratch.close();
        const QString scratchFile = scratch.fileName();
        m_scanner->StartSession([this, scratchFile](bool&) {
            try {
                m_scanner->SaveFile(scratchFile);
                m_scanned = true;
                m_scanner->CloseSession();
            } catch (...) {
                // The handler ends; the flag tells the caller whether the picture was saved.
            }
        });
    } catch (...) {
        return false;
    }
    if (!m_scanned)
        return false;
    if (::rename(QFile::encodeName(scratch.fileName()).constData(), QFile::encodeName(fileName).constData()) != 0) {
        m_scanned = false;
        return false;
    }
    scratch.setAutoRemove(false);
    return true;
}

void Storage::BackgroundTick()
{
    BitmapCache::Instance().Clear((m_clock ? m_clock() : QDateTime::currentDateTime()).addSecs(-CacheIdleSeconds));
}

void Storage::StartBackgroundTimer()
{
    m_background.start();
}
