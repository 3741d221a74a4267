/*
 * Implements the zip writer object. Properties set fields of a ziplib::ZipOptionRecord and a list
 * of file specs, and Zip or Delete hands a copy of that record, the archive name and the specs to
 * the write operation. A SignalClient turns the operation's progress, cancel, comment and password
 * requests into signals, dropping anything a handler throws. Zip records the operation's status
 * for Success; Delete runs the same operation with the delete flag set but leaves that status
 * alone.
 */
#include "clszip.h"

#include "archivesupport.h"
#include "zipstatus.h"

#include "automation/registry.h"
#include "vb/conversion.h"

namespace {

// Turns the operation's requests into the object's signals.
class SignalClient : public ziplib::ZipClient {
public:
    explicit SignalClient(clsZip &zip) : m_zip(zip) {}

    void progress(const QString &message) override
    {
        ziplib::guardedHandler([&] { emit m_zip.Progress(1, message); });
    }
    bool cancelEntry(const QString &entryName) override
    {
        bool cancel = false;
        ziplib::guardedHandler([&] { emit m_zip.Cancel(entryName, cancel); });
        return cancel;
    }
    std::optional<QString> comment() override
    {
        QString text;
        bool cancel = false;
        ziplib::guardedHandler([&] { emit m_zip.CommentRequest(text, cancel); });
        if (cancel)
            return std::nullopt;
        return text;
    }
    std::optional<QString> password(int maxLength, bool confirm) override
    {
        QString text;
        bool cancel = false;
        ziplib::guardedHandler([&] { emit m_zip.PWDRequest(text, maxLength, confirm, cancel); });
        if (cancel)
            return std::nullopt;
        // The reply is cut to maxLength - 1 characters, so a limit of 80 allows 79; a cancelled
        // request gives no password.
        return text.left(maxLength - 1);
    }

private:
    clsZip &m_zip;
};

} // namespace

// Sets the inverted flags explicitly, whatever the option record's defaults are: no directory
// entries, no folder names and no recursion.
clsZip::clsZip()
{
    setStoreDirectories(false);
    setStoreFolderNames(false);
    setRecurseSubDirs(false);
}

int clsZip::MessageLevel() const
{
    // fVerbose is tested first, so a record with both flags set reads as all messages; neither
    // flag set means no messages.
    if (m_options.fVerbose)
        return ezpAllMessages;
    if (m_options.fQuiet)
        return ezpPartialMessages;
    return ezpNoMessages;
}

void clsZip::setMessageLevel(int level)
{
    switch (level) {
    case ezpAllMessages: m_options.fVerbose = 1; m_options.fQuiet = 0; break;
    case ezpPartialMessages: m_options.fVerbose = 0; m_options.fQuiet = 1; break;
    case ezpNoMessages: m_options.fVerbose = 0; m_options.fQuiet = 0; break;
    // Values outside the three levels leave both flags unchanged.
    default: break;
    }
}

int32_t clsZip::AddFileSpec(const QString &spec)
{
    // Specs are appended as given; duplicates are kept, and the result is always 0.
    m_specs << spec;
    return 0;
}

QString clsZip::FileSpec(int32_t index) const
{
    if (index < 1 || index > m_specs.size())
        vb::raise(vb::err::SubscriptOutOfRange);
    return m_specs[index - 1];
}

int clsZip::runOperation(bool deleting)
{
    // More than 1022 specs raises error 9 before any signal is raised.
    if (m_specs.size() > kMaxFileSpecs)
        vb::raise(vb::err::SubscriptOutOfRange);
    SignalClient client(*this);
    // The delete flag goes only on a copy, so the stored options never carry it after a Delete and
    // a later Zip adds as usual.
    ziplib::ZipOptionRecord options = m_options;
    options.fDeleteEntries = deleting ? 1 : 0;
    return ziplib::vbErrorsOnly([&] { return ziplib::runZipOperation(options, m_filename, m_specs, client); });
}

void clsZip::Zip()
{
    // An operation that cannot even start counts as failed until it completes.
    m_result = ziplib::zipstatus::BadParameters;
    // If the operation raises, this assignment is skipped and the preset status remains, so
    // Success reads False.
    m_result = runOperation(false);
}

void clsZip::Delete()
{
    // The status is discarded and m_result is untouched, so Success still reports the last Zip.
    runOperation(true);
}

const automation::Members<clsZip> &clsZip::members()
{
    using automation::Args;
    using vb::Variant;
    // Builds the getter and setter lambdas for one boolean flag from its member-function pointers;
    // the setter converts through CBool.
    auto flag = [](bool (clsZip::*get)() const, void (clsZip::*set)(bool)) {
        return std::pair{[get](clsZip &z, Args) { return Variant((z.*get)()); },
                         [set](clsZip &z, Args, const Variant &v) { (z.*set)(vb::CBool(v)); }};
    };
    // Built once on first call and shared by every instance; flag is captured by reference but
    // used only while the table is built.
    static const auto table = [&] {
        automation::Members<clsZip> m("clsZip");
        m.property("Filename", [](clsZip &z, Args) { return Variant(z.Filename()); },
                   [](clsZip &z, Args, const Variant &v) { z.setFilename(vb::CStr(v)); });
        const std::tuple<const char *, bool (clsZip::*)() const, void (clsZip::*)(bool)> flags[] = {
            {"AddPWD", &clsZip::AddPWD, &clsZip::setAddPWD},
            {"AddComment", &clsZip::AddComment, &clsZip::setAddComment},
            {"IncludeSystemAndHiddenFiles", &clsZip::IncludeSystemAndHiddenFiles, &clsZip::setIncludeSystemAndHiddenFiles},
            {"StoreVolumeLabel", &clsZip::StoreVolumeLabel, &clsZip::setStoreVolumeLabel},
            {"StoreDirectories", &clsZip::StoreDirectories, &clsZip::setStoreDirectories},
            {"StoreFolderNames", &clsZip::StoreFolderNames, &clsZip::setStoreFolderNames},
            {"RecurseSubDirs", &clsZip::RecurseSubDirs, &clsZip::setRecurseSubDirs},
            {"UpdateOnlyIfNewer", &clsZip::UpdateOnlyIfNewer, &clsZip::setUpdateOnlyIfNewer},
            {"FreshenFiles", &clsZip::FreshenFiles, &clsZip::setFreshenFiles},
            {"ConvertCRLFToLF", &clsZip::ConvertCRLFToLF, &clsZip::setConvertCRLFToLF},
            {"ConvertLFToCRLF", &clsZip::ConvertLFToCRLF, &clsZip::setConvertLFToCRLF},
            {"AllowAppend", &clsZip::AllowAppend, &clsZip::setAllowAppend},
        };
        for (const auto &[name, get, set] : flags) {
            auto [getter, setter] = flag(get, set);
            m.property(QString::fromLatin1(name), getter, setter);
        }
        m.property("MessageLevel", [](clsZip &z, Args) { return Variant(int32_t(z.MessageLevel())); },
                   [](clsZip &z, Args, const Variant &v) { z.setMessageLevel(vb::CLng(v)); });
        m.method("ClearFileSpecs", [](clsZip &z, Args) { z.ClearFileSpecs(); return Variant(); });
        m.method("AddFileSpec", [](clsZip &z, Args a) { return Variant(z.AddFileSpec(vb::CStr(a.at(0)))); });
        m.property("FileSpecCount", [](clsZip &z, Args) { return Variant(z.FileSpecCount()); });
        m.property("FileSpec", [](clsZip &z, Args a) { return Variant(z.FileSpec(vb::CLng(a.at(0)))); });
        m.method("Zip", [](clsZip &z, Args) { z.Zip(); return Variant(); });
        m.property("Success", [](clsZip &z, Args) { return Variant(z.Success()); });
        m.method("Delete", [](clsZip &z, Args) { z.Delete(); return Variant(); });
        return m;
    }();
    return table;
}

// The factory creates a clsZip, whose constructor sets the directory and recursion defaults.
ACC_REGISTER_CLASS(ziplib_clsZip, "ziplib.clsZip", [] { return new clsZip; });
