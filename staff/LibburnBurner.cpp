/*
 * Writes a list of files to a blank disc as one ISO image, using libisofs to build the image and
 * libburn to write it. Open takes hold of a drive, AddFile collects paths, and Burn builds
 * everything and starts the write, which goes on in the background. The caller then polls
 * GetBurnStatus, which also frees the finished job. A set m_job means a write is under way;
 * without one, m_status holds the last result.
 */
#include "staff/LibburnBurner.h"

#include <QFile>
#include <QFileInfo>
#include <libburn/libburn.h>
#include <libisofs/libisofs.h>
#include <unistd.h>

using namespace burn;

namespace {

// The libraries are set up once for the program and stay up until it ends.
bool LibrariesReady()
{
    // A static local is initialised once, so a failure is remembered too and each later Open
    // answers null.
    static const bool ready = [] {
        if (iso_init() < 0)
            return false;
        if (!burn_initialize())
            return false;
        // Their messages go to the status codes, not to the terminal.
        burn_msgs_set_severities(const_cast<char*>("NEVER"), const_cast<char*>("FATAL"),
                                 const_cast<char*>("libburn: "));
        iso_set_msgs_severities(const_cast<char*>("NEVER"), const_cast<char*>("FATAL"),
                                const_cast<char*>("libisofs: "));
        return true;
    }();
    return ready;
}

} // namespace

// What one burn holds until libburn has finished with it.
struct LibburnBurner::Job
{
    IsoImage* image = nullptr;
    IsoWriteOpts* isoOptions = nullptr;
    // libisofs's image stream, which libburn reads through its own declaration of the same struct.
    ::burn_source* source = nullptr;
    burn_disc* disc = nullptr;
    burn_session* session = nullptr;
    burn_track* track = nullptr;
    burn_write_opts* writeOptions = nullptr;

    // Each pointer is tested because Burn may give up with the job half built. Tracks, sessions
    // and sources are counted by reference, so these calls give up only the job's own hold on
    // them.
    ~Job()
    {
        if (writeOptions)
            burn_write_opts_free(writeOptions);
        if (track)
            burn_track_free(track);
        if (session)
            burn_session_free(session);
        if (disc)
            burn_disc_free(disc);
        if (source)
            burn_source_free(reinterpret_cast<burn::burn_source*>(source));
        if (isoOptions)
            iso_write_opts_free(isoOptions);
        if (image)
            iso_image_unref(image);
    }
};

std::unique_ptr<LibburnBurner> LibburnBurner::Open(const QString& address)
{
    if (!LibrariesReady())
        return nullptr;
    QByteArray drive = address.toLocal8Bit();
    // Without an address the first drive found is used.
    if (drive.isEmpty()) {
        burn_drive_info* found = nullptr;
        unsigned int count = 0;
        // The scan runs in a thread of libburn's and answers 0 until it is complete; that thread
        // writes its answer into found and count, so they must outlive it.
        int scanned = 0;
        while ((scanned = burn_drive_scan(&found, &count)) == 0)
            usleep(10000);
        if (scanned < 0 || count == 0) {
            if (found)
                burn_drive_info_free(found);
            return nullptr;
        }
        char name[BURN_DRIVE_ADR_LEN] = {};
        const bool named = burn_drive_get_adr(&found[0], name) > 0;
        // The address has been copied into name, so the drive can be let go here and then grabbed
        // by that address below.
        burn_drive_info_forget(&found[0], 0);
        burn_drive_info_free(found);
        if (!named)
            return nullptr;
        drive = name;
    }
    burn_drive_info* infos = nullptr;
    // The 1 asks the drive to load its disc, for example by closing the tray.
    if (burn_drive_scan_and_grab(&infos, drive.data(), 1) <= 0 || !infos)
        return nullptr;
    return std::unique_ptr<LibburnBurner>(new LibburnBurner(infos, infos[0].drive));
}

LibburnBurner::LibburnBurner(burn::burn_drive_info* infos, burn::burn_drive* drive) : m_infos(infos), m_drive(drive) {}

LibburnBurner::~LibburnBurner()
{
    // libburn's thread still uses the job's objects, so the write is cancelled and the drive must
    // be idle before they are freed. Destroying the burner may therefore block for a while.
    if (m_job) {
        burn_drive_cancel(m_drive);
        while (burn_drive_get_status(m_drive, nullptr) != BURN_DRIVE_IDLE)
            usleep(100000);
        m_job.reset();
    }
    // The 0 releases the drive without ejecting the disc.
    burn_drive_release(m_drive, 0);
    burn_drive_info_free(m_infos);
}

void LibburnBurner::AddFile(const QString& path)
{
    m_files << path;
    m_status = Preparing;
}

bool LibburnBurner::IsReady()
{
    return !m_job && burn_disc_get_status(m_drive) == BURN_DISC_BLANK;
}

void LibburnBurner::Burn(const QString& volumeLabel)
{
    if (m_job)
        return;
    if (burn_disc_get_status(m_drive) != BURN_DISC_BLANK) {
        m_status = NoMedia;
        return;
    }
    auto job = std::make_unique<Job>();
    // Set in advance so that each early return below reports a failure; only the last line turns
    // it into Started. Those returns also free the half-built job.
    m_status = Failed;
    const QByteArray label = volumeLabel.toLatin1();
    if (iso_image_new(label.constData(), &job->image) < 0)
        return;
    IsoDir* root = iso_image_get_root(job->image);
    // Every file goes into the root folder under its own name, so two files of one name from
    // different folders clash. One file that cannot be added ends the burn before anything is
    // written.
    for (const QString& file : std::as_const(m_files)) {
        IsoNode* node = nullptr;
        if (iso_tree_add_node(job->image, root, QFile::encodeName(file).constData(), &node) < 0)
            return;
    }
    if (iso_write_opts_new(&job->isoOptions, 0) < 0)
        return;
    // Joliet keeps long file names readable on Windows.
    iso_write_opts_set_joliet(job->isoOptions, 1);
    if (iso_image_create_burn_source(job->image, job->isoOptions, &job->source) < 0)
        return;

    job->disc = burn_disc_create();
    job->session = burn_session_create();
    job->track = burn_track_create();
    burn_track_define_data(job->track, 0, 0, 1, BURN_MODE1);
    if (burn_track_set_source(job->track, reinterpret_cast<burn::burn_source*>(job->source)) != BURN_SOURCE_OK)
        return;
    burn_session_add_track(job->session, job->track, BURN_POS_END);
    burn_disc_add_session(job->disc, job->session, BURN_POS_END);
    job->writeOptions = burn_write_opts_new(m_drive);
    burn_write_opts_set_perform_opc(job->writeOptions, 0);
    // The disc is closed after this session, so nothing can be added later.
    burn_write_opts_set_multi(job->writeOptions, 0);
    char reasons[BURN_REASONS_LEN] = {};
    // Lets libburn pick a write type that suits the drive, the disc and the job; none means it
    // cannot be written.
    if (burn_write_opts_auto_write_type(job->writeOptions, job->disc, reasons, 0) == BURN_WRITE_NONE)
        return;
    burn_disc_write(job->writeOptions, job->disc);
    // The write has only started, so the job must outlive this call. Moving the unique_ptr leaves
    // the objects where libburn expects them.
    m_job = std::move(job);
    m_status = Started;
}

// done and total are set only while data is being written; in the other states the caller's values
// stay untouched.
qint32 LibburnBurner::GetBurnStatus(qint32& done, qint32& total)
{
    if (!m_job)
        return m_status;
    burn_progress progress{};
    switch (burn_drive_get_status(m_drive, &progress)) {
    case BURN_DRIVE_IDLE:
        // An idle drive with a job still held means the write has ended, well or badly. The job is
        // freed here, and later calls answer the kept status.
        m_status = burn_drive_wrote_well(m_drive) ? Complete : Failed;
        EndJob();
        break;
    case BURN_DRIVE_SPAWNING:
    case BURN_DRIVE_GRABBING:
        m_status = Started;
        break;
    case BURN_DRIVE_WRITING_LEADOUT:
    case BURN_DRIVE_CLOSING_TRACK:
    case BURN_DRIVE_CLOSING_SESSION:
        m_status = FinalSteps;
        break;
    default:
        m_status = InProgress;
        done = progress.sector;
        total = progress.sectors;
        break;
    }
    return m_status;
}

// Empties the file list for the next disc. A Burn that gives up before writing does not come here
// and keeps its list.
void LibburnBurner::EndJob()
{
    m_job.reset();
    m_files.clear();
}

// Changes only what libburn reports, not the disc: IsReady then answers False and Burn answers
// NoMedia.
void LibburnBurner::TreatMediaAsFull()
{
    burn_disc_pretend_full_uncond(m_drive);
}

// A running write keeps its status, and the file list is left as it is.
void LibburnBurner::Reset()
{
    if (!m_job)
        m_status = Idle;
}
