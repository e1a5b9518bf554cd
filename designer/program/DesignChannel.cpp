/*
 * Carries the design window's questions to a peer program over the channel and answers the ones a
 * peer sends. Outgoing calls send a coded request and turn a missing or unusable answer into
 * false, an untouched list or a null image. Incoming requests arrive through the radio's
 * GotTaggedData signal, and Answer walks their entries, handing each to AnswerEntry. The window is
 * reached only through the callbacks in m_window; design must be set, while the others may be
 * empty. Paths and picture files that involve the peer are checked before they are opened or
 * decoded.
 */
#include "designer/program/DesignChannel.h"

#include "channel/ChannelFolder.h"
#include "designer/documents/DesignerUtilities.h"
#include "expressions/LoaderFieldText.h"
#include "foundation/LbxError.h"
#include "foundation/StringList.h"
#include "layout/Layout.h"
#include "layout/LayoutFile.h"
#include "layout/TagList.h"
#include "rendering/BitmapCache.h"
#include "rendering/StoredPictureReader.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first four bytes of a legacy card file.
constexpr quint32 LegacyCardMagic = 0x28021993u;

// A peer's answer as a truth value; an answer that is not one counts as False.
bool TruthOf(const std::optional<Variant>& answer)
{
    if (!answer)
        return false;
    try {
        return answer->ToBoolean();
    } catch (const LbxError&) {
        return false;
    }
}

// The bytes of a regular file, read without following a link at the path; none when the file
// is missing, is no regular file or is larger than the bound.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes)
{
    // O_NOFOLLOW refuses a link only in the last part of the path; links among the parent folders
    // are still followed. The later checks use fstat on this descriptor, so they describe the very
    // file being read even if the path is replaced meanwhile.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    struct stat info
    {
    };
    std::optional<QByteArray> bytes;
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxBytes) {
        QByteArray read(static_cast<qsizetype>(info.st_size), Qt::Uninitialized);
        qsizetype done = 0;
        // read() may return fewer bytes than asked, so the loop continues from done. If the file
        // shrank after fstat or a read fails, the loop stops early and truncate drops the
        // uninitialized tail.
        while (done < read.size()) {
            const ssize_t got = ::read(descriptor, read.data() + done, static_cast<size_t>(read.size() - done));
            if (got <= 0)
                break;
            done += got;
        }
        read.truncate(done);
        bytes = read;
    }
    ::close(descriptor);
    return bytes;
}

bool IsNameCharacter(QChar character)
{
    const char16_t code = character.unicode();
    return (code >= u'a' && code <= u'z') || (code >= u'A' && code <= u'Z') || (code >= u'0' && code <= u'9') ||
           code == u'_';
}

} // namespace

DesignChannel::DesignChannel(Window window, QObject* parent) : QObject(parent), m_window(std::move(window))
{
    // Identity, search limit and title filter are in place before Attach can start the radio
    // listening. Connections from other identities leave the status panel as it was.
    m_radio.SetResponseId(OwnId);
    m_radio.SetSearchLimit(SearchLimit);
    m_radio.SetTitleFilter(&DesignChannel::TitleQualifies);
    connect(&m_radio, &RResponder::GotTaggedData, this,
            [this](TagList& request, TagList& reply, quint32&) { Answer(request, reply); });
    connect(&m_radio, &RResponder::ConnectionStart, this, [this](qint16 identity) {
        if (identity == LobbrixId)
            ShowConnection(QStringLiteral("LobbrixIcon"), QStringLiteral("Connection to Lobbrix"));
        else if (identity == PictavoId)
            ShowConnection(QStringLiteral("PictavoIcon"), QStringLiteral("Connection to Pictavo"));
    });
    connect(&m_radio, &RResponder::ConnectionFail, this,
            [this] { ShowConnection(QStringLiteral("NoConnection"), QStringLiteral("Connection Broken")); });
}

DesignChannel::~DesignChannel() = default;

void DesignChannel::ShowConnection(const QString& picture, const QString& toolTip)
{
    if (m_window.showConnection)
        m_window.showConnection(picture, toolTip);
}

bool DesignChannel::TitleQualifies(const QString& title)
{
    // The bare words "Pictavo" and "Lobbrix" have 7 letters and fail the length test, while
    // "Pictavo - Badge" with 15 characters passes. A title that also holds "Brinlay" is refused,
    // so a designer window is not taken for a peer because of a word in its title.
    return title.size() > 8 &&
           (RUtils::ContainsText(title, QStringLiteral("Pictavo")) ||
            RUtils::ContainsText(title, QStringLiteral("Lobbrix"))) &&
           !RUtils::ContainsText(title, QStringLiteral("Brinlay"));
}

QString DesignChannel::PictureFileName(const QString& field)
{
    if (field.contains(QLatin1Char('*')))
        return QString();
    QString name;
    for (const QChar character : field) {
        if (IsNameCharacter(character))
            name += character;
    }
    name.truncate(MaxFieldNameLength);
    // "FirstName" stays as it is and gives BrlFirstNameTemp.jpg, while "First Name" is reduced to
    // the same letters and therefore gains "_" and 8 hex digits. The hash covers the whole field
    // text, so long names that agree in their first 64 characters also get different files.
    if (name != field) {
        const QByteArray hash = QCryptographicHash::hash(field.toUtf8(), QCryptographicHash::Sha256).toHex();
        name += QLatin1Char('_') + QString::fromLatin1(hash.left(8));
    }
    return QStringLiteral("Brl") + name + QStringLiteral("Temp.jpg");
}

bool DesignChannel::IsOpenableLayout(const QString& path)
{
    if (!QDir::isAbsolutePath(path) || !Loader::IsCardFile(path) || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(4);
    if (start.size() != 4)
        return false;
    // The number is stored low byte first: a legacy file starts with the bytes 93 19 02 28, which
    // read as 0x28021993. The extension decides which number is expected, so a renamed file of the
    // other format is refused.
    const quint32 magic = qFromLittleEndian<quint32>(start.constData());
    const bool legacy = QFileInfo(path).suffix().compare(QLatin1String("ccl"), Qt::CaseInsensitive) == 0;
    return magic == (legacy ? LegacyCardMagic : static_cast<quint32>(LayoutFile::Magic));
}

bool DesignChannel::SendTagList(const TagList& request, TagList* reply)
{
    return m_radio.SendTagList(request, reply);
}

bool DesignChannel::DoesRemoteRadioSupport(const QString& key)
{
    return TruthOf(Ask(5, Variant(key)));
}

void DesignChannel::GetVariableList(StringList& list)
{
    // The list is only ever appended to, and stays untouched when the peer lacks the capability or
    // does not reply.
    if (!DoesRemoteRadioSupport(QStringLiteral("iptFieldList")))
        return;
    TagList request;
    request.AddEmptyTag(6);
    TagList reply;
    if (!m_radio.SendTagList(request, &reply))
        return;
    reply.StartIterator();
    for (qint16 entry = 1; entry <= reply.Count(); ++entry) {
        // GetNextTag moves the iterator that GetValue reads from, so the call is needed although
        // its code is ignored.
        reply.GetNextTag();
        list.Add(reply.GetValue().ToText());
    }
}

QImage DesignChannel::FieldPicture(const QString& field)
{
    const QString name = PictureFileName(field);
    const QString folder = ChannelFolder::PicturesPath(m_radio.Folder());
    // The tests run left to right: a field without a usable file name prepares no folder, and the
    // channel's folder is prepared before the pictures folder derived from it.
    if (name.isEmpty() || !ChannelFolder::Prepare(m_radio.Folder()) || !ChannelFolder::Prepare(folder))
        return QImage();
    const QString path = QDir(folder).filePath(name);
    // Field and target path travel as one text with "*" between them, which is why PictureFileName
    // rejects a field containing that character. The file is read only after the peer has answered
    // true.
    if (!TruthOf(Ask(3, Variant(field + QLatin1Char('*') + path))))
        return QImage();
    // The file was just rewritten under the same name: a picture cached by that name is stale.
    BitmapCache::Instance().ExpireEntry(path);
    const std::optional<QByteArray> bytes = ReadRegularFile(path, MaxPictureBytes);
    if (!bytes)
        return QImage();
    StoredPicture picture = StoredPictureReader::Read(*bytes, StoredPictureReader::Kinds::Every);
    return picture.outcome == StoredPicture::Outcome::Picture ? picture.picture : QImage();
}

bool DesignChannel::OpenLayout(const QString& path)
{
    if (!IsOpenableLayout(path)) {
        qWarning().noquote() << "message channel: refused to open" << path << "for the peer";
        return false;
    }
    // A window without unsaved changes is reused; otherwise the layout goes to a new window, so a
    // peer's request cannot discard work here. An unset canDiscardQuiet counts as unsaved work,
    // and an unset opening callback makes the answer false.
    if (m_window.canDiscardQuiet && m_window.canDiscardQuiet())
        return m_window.loadHere && m_window.loadHere(path);
    return m_window.openInNewWindow && m_window.openInNewWindow(path);
}

void DesignChannel::Answer(TagList& request, TagList& reply)
{
    request.StartIterator();
    while (request.MoreTags()) {
        const qint16 code = request.GetNextTag();
        try {
            AnswerEntry(code, request.GetValue(), reply);
        } catch (const LbxError& error) {
            // A value that is not text (a null, say) answers nothing; the rest is still answered.
            qWarning().noquote() << "message channel: ignored request" << code << "-" << error.Description();
        }
    }
}

void DesignChannel::AnswerEntry(qint16 code, const Variant& value, TagList& reply)
{
    // Each reply entry repeats the request's code. Code 1 answers true whatever the value, code 2
    // returns the given text in upper case ("total" gives "TOTAL"), and code 5 claims no
    // capability. Other codes add nothing, so a reply can be shorter than its request.
    switch (code) {
    case 0:
        reply.AddTag(0, Variant(Loader::ExpandFieldText(value.ToText(), &m_window.design(), true, false)));
        break;
    case 1:
        reply.AddTag(1, Variant(true));
        break;
    case 2:
        reply.AddTag(2, Variant(value.ToText().toUpper()));
        break;
    case 5:
        reply.AddTag(5, Variant(false));
        break;
    case 8:
        reply.AddTag(8, Variant(OpenLayout(value.ToText())));
        break;
    default:
        break;
    }
}
