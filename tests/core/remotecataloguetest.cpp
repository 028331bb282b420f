/*
 * Tests the remote catalogue code against two local servers: nginx over HTTPS, with a certificate
 * from a throwaway test authority, serving catalogues signed by the project's publish script, and
 * an HTTP fault server whose paths misbehave on purpose. initTestCase builds the certificates,
 * publishes two catalogues under different keys, prepares copies with a bad signature, no
 * signature and swapped files, and starts both servers. init then gives each test its own network
 * manager and state folder. The tests cover the download members' decoding, the address and
 * redirect policy, refresh and signature checks, ETag reuse, offline starts, downloads and their
 * resume, cache eviction, pack installs and previews. Several tests count requests in nginx's
 * access log. The same binary also runs as a child downloader when started with --download-child,
 * so that a test can kill it midway or cap the size of the files it writes.
 */
#include "catalog/fontspack.h"
#include "catalog/remote/cataloguesource.h"
#include "catalog/remote/download.h"
#include "catalog/remote/filecache.h"
#include "catalog/remote/previewfetcher.h"
#include "catalog/remote/remotecatalogue.h"
#include "catalog/remote/remotecatalogues.h"
#include "catalog/remote/remotepackinstall.h"
#include "fonts/fontmanager.h"
#include "platform/userdefaults.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <csignal>
#include <sys/resource.h>

namespace {

// The fault server's test pattern (tests/data/remote/faultserver.py).
QByteArray faultBody()
{
    // Builds 65536 bytes where byte i is i % 256, so 0..255 repeats 256 times and byte 300 is 44.
    // Its size and SHA-256 are what the download tests expect from the fault server.
    QByteArray body;
    for (int i = 0; i < 65536; ++i)
        body.append(char(i % 256));
    return body;
}

// Lowercase hex, because toHex writes lowercase; the "digest in capitals" row shows that the
// decoder refuses uppercase digests.
QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// An empty array when the file cannot be opened, so a comparison against a file that was never
// written fails instead of crashing.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Failures are recorded through QVERIFY and QCOMPARE, and a short write counts as a failure.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Runs a program and waits up to 60 s. The result is false on timeout, crash or nonzero exit, and
// stderr goes straight to the test's output so that the cause can be seen.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << program << arguments << "failed";
        return false;
    }
    return true;
}

// A font entry as the bundled catalogue has it, and one with its downloads.
const char *const kFont = R"({"name":"Sans","license":"OFL","extension":"ttf","files":["A","B"])";
// 64 lowercase hex characters, the only shape of digest the decoder accepts.
const QByteArray kHash(64, 'a');

// kFont leaves its object open, so `extra` is inserted before the brace that closes the font. It
// must therefore be empty or start with a comma.
QByteArray remoteCatalogue(const QByteArray &extra)
{
    return QByteArray(R"({"packs":[{"fonts":[)") + kFont + extra
           + R"(}],"name":"One","productId":"p.one","previewText":"Hi","previewBackgroundColor":"#FFF",
             "previewTextColor":"#000","previewTextSize":28,"previewTextFamilyName":"A"}]})";
}

} // namespace

// Each slot runs against the servers that initTestCase started. The slots ending in _data feed
// rows to the slot of the same name.
class RemoteCatalogueTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Runs before every test, including before each data row.
    void init();

    void downloadMembers_data();
    void downloadMembers();
    void addressesAndRedirects_data();
    void addressesAndRedirects();
    void refresh_data();
    void refresh();
    void secondStartAsksWithETag();
    void offlineStart_data();
    void offlineStart();
    void twoCataloguesWithTheSameProductId();
    void downloadFaults_data();
    void downloadFaults();
    void downloadResumesWithRange();
    void downloadKilledResumes();
    void downloadOnAFullDisk();
    void cacheDropsLeastRecentlyUsed();
    void packInstall_data();
    void packInstall();
    void cataloguesAddedInstalledRemoved();
    void packInstallCancelledThenTriedAgain();
    void previewsFetchedOnRequest();

private:
    // m_nginx ends with a slash, so `path` is given without a leading one, for example
    // "fonts.json".
    QString nginxUrl(const QString &path) const { return m_nginx + path; }
    QString faultUrl(const QString &path) const { return m_fault + path; }
    // How many GET requests of `path` nginx logged, with that status when one is given.
    [[nodiscard]] qsizetype logged(const QString &path, const QString &status = {}) const;
    // Network options with the given stall timeout. When trustTestCa is true, the test authority
    // becomes the only trusted CA.
    [[nodiscard]] NetworkOptions trusting(bool trustTestCa = true, int stallMs = 30'000) const;

    // Holds the certificates, the keys, the served tree, the ready file and nginx's access log for
    // the whole run.
    QTemporaryDir m_dir;
    QString m_root;  // what nginx serves
    // Read back from each published catalogue's catalogue-link.json.
    QString m_keyA;  // base64 public keys
    QString m_keyB;
    // The authority that signed nginx's certificate; only trusting() hands it to the code under
    // test.
    QSslCertificate m_ca;
    QString m_nginx; // "https://127.0.0.1:<port>/"
    QString m_fault; // "http://127.0.0.1:<port>/"
    QProcess m_nginxProcess;
    QProcess m_faultProcess;
    // Replaced in init, so each test starts with an empty cache and no saved catalogue.
    std::unique_ptr<QTemporaryDir> m_state; // each test's cache
    // Each test's own, so that no connection outlives a test.
    std::unique_ptr<QNetworkAccessManager> m_networkOwner;
    // Points at m_networkOwner's manager and is passed to the components under test, which do not
    // own it.
    QNetworkAccessManager *m_network = nullptr;
};

// The order matters: the certificates exist before nginx starts with them, and the published tree
// exists before nginx serves it.
void RemoteCatalogueTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString dir = m_dir.path();

    // A test certificate authority, trusted only through trusting(), and nginx's
    // certificate for 127.0.0.1 signed by it.
    const QString openssl = QStringLiteral(
        "set -e; cd '%1';"
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout ca.key -out ca.pem"
        " -days 2 -subj '/CN=Scriva test CA' 2>/dev/null;"
        "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout server.key -out server.csr"
        " -subj '/CN=127.0.0.1' 2>/dev/null;"
        "printf 'subjectAltName=IP:127.0.0.1,DNS:localhost' > san.ext;"
        "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2"
        " -extfile san.ext 2>/dev/null");
    // With `set -e`, any failing openssl step ends the shell with a nonzero status, which makes
    // run() return false.
    QVERIFY(run(QStringLiteral("bash"), {QStringLiteral("-c"), openssl.arg(dir)}));
    const QList<QSslCertificate> ca = QSslCertificate::fromPath(dir + QStringLiteral("/ca.pem"));
    QCOMPARE(ca.size(), 1);
    m_ca = ca.first();

    // Two small catalogues with a pack of the same productId, published as a
    // publisher would, and copies with a bad and with no signature.
    const QString source = dir + QStringLiteral("/source");
    QVERIFY(QDir().mkpath(source));
    // The system's DejaVu fonts are the pack's files, so the test needs them at this path. The
    // later tests compare the downloads against these same files.
    for (const char *font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        QVERIFY(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QLatin1String(font),
                            source + u'/' + QLatin1String(font)));
    // Builds one pack object. Its productId is always "pack.same", so both published catalogues
    // hold a pack with that id and only the name and file list differ.
    const auto pack = [](const char *name, const char *files) {
        return QStringLiteral(R"({"fonts":[{"name":"DejaVu","license":"Free","extension":"ttf","files":[%1]}],
            "name":"%2","productId":"pack.same","previewText":"Hi","previewBackgroundColor":"#FFF",
            "previewTextColor":"#000","previewTextSize":28,"previewTextFamilyName":"DejaVuSans"})")
            .arg(QLatin1String(files), QLatin1String(name))
            .toUtf8();
    };
    writeFile(source + QStringLiteral("/fonts.json"),
              "{\"packs\":[" + pack("Sans", R"("DejaVuSans","DejaVuSans-Bold")") + "]}");
    m_root = dir + QStringLiteral("/served");
    const QString publish = QStringLiteral(SCRIVA_SOURCE_DIR "/scripts/publish-catalogue.py");
    // --new-key makes a.key, and the tree in m_root becomes catalogue A. Its catalogue-link.json
    // carries the public key.
    QVERIFY(run(publish, {source, m_root, QStringLiteral("--key"), dir + QStringLiteral("/a.key"),
                          QStringLiteral("--new-key"), QStringLiteral("--name"), QStringLiteral("A")}));
    // The same source folder is rewritten with the Bold pack only and published under "two" with a
    // second new key, b.key.
    writeFile(source + QStringLiteral("/fonts.json"), "{\"packs\":[" + pack("Bold", R"("DejaVuSans-Bold")") + "]}");
    QVERIFY(run(publish, {source, m_root + QStringLiteral("/two"), QStringLiteral("--key"),
                          dir + QStringLiteral("/b.key"), QStringLiteral("--new-key")}));
    // Takes the text after `"publicKey": "` up to the next quote, so it depends on that exact
    // spacing in the link file.
    const auto keyOf = [](const QString &folder) {
        return QString::fromLatin1(readFile(folder + QStringLiteral("/catalogue-link.json")))
            .section(QStringLiteral("\"publicKey\": \""), 1)
            .section(u'"', 0, 0);
    };
    m_keyA = keyOf(m_root);
    m_keyB = keyOf(m_root + QStringLiteral("/two"));
    QVERIFY(!m_keyA.isEmpty() && m_keyA != m_keyB);
    // Both copies hold the genuine fonts.json without its signature. badsig gets an altered
    // signature below, and nosig keeps none, so fetching its signature yields 404.
    for (const char *copy : {"/badsig", "/nosig"}) {
        QVERIFY(QDir().mkpath(m_root + QLatin1String(copy)));
        QVERIFY(QFile::copy(m_root + QStringLiteral("/fonts.json"), m_root + QLatin1String(copy) + QStringLiteral("/fonts.json")));
    }
    QByteArray signature = readFile(m_root + QStringLiteral("/fonts.json.sig"));
    // Flipping the lowest bit of one byte keeps the size but breaks verification.
    signature[10] = char(signature[10] ^ 1);
    writeFile(m_root + QStringLiteral("/badsig/fonts.json.sig"), signature);
    // A signed catalogue whose files were swapped on the server for others of the
    // same size.
    QVERIFY(QDir().mkpath(m_root + QStringLiteral("/tampered/files")));
    for (const char *file : {"/fonts.json", "/fonts.json.sig"})
        QVERIFY(QFile::copy(m_root + QLatin1String(file), m_root + QStringLiteral("/tampered") + QLatin1String(file)));
    for (const QFileInfo &info : QDir(m_root + QStringLiteral("/files")).entryInfoList(QDir::Files))
        writeFile(m_root + QStringLiteral("/tampered/files/") + info.fileName(), QByteArray(info.size(), 'x'));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The port is not fixed here: the script writes the address it serves to READY_FILE, and that
    // file is read back below.
    environment.insert(QStringLiteral("PORT"), QStringLiteral("0"));
    environment.insert(QStringLiteral("TLS_CERT"), dir + QStringLiteral("/server.pem"));
    environment.insert(QStringLiteral("TLS_KEY"), dir + QStringLiteral("/server.key"));
    environment.insert(QStringLiteral("READY_FILE"), dir + QStringLiteral("/ready"));
    // logged() reads this log to count requests and their status codes.
    environment.insert(QStringLiteral("ACCESS_LOG"), dir + QStringLiteral("/access.log"));
    m_nginxProcess.setProcessEnvironment(environment);
    m_nginxProcess.setProcessChannelMode(QProcess::ForwardedChannels);
    m_nginxProcess.start(QStringLiteral(SCRIVA_SOURCE_DIR "/scripts/serve-catalogue.sh"), {m_root});
    // The ready file appears only once nginx is serving, so waiting for it avoids refusing
    // connections in the first tests.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir + QStringLiteral("/ready")), 15'000);
    // The ready file holds the address of fonts.json. Chopping that name off leaves the base
    // address with its trailing slash.
    m_nginx = QString::fromLatin1(readFile(dir + QStringLiteral("/ready")).trimmed()).chopped(int(strlen("fonts.json")));

    m_faultProcess.start(QStringLiteral(SCRIVA_TEST_DATA "/remote/faultserver.py"), {});
    // The fault server prints its port on its first line of output, and that line is turned into
    // m_fault.
    QVERIFY(m_faultProcess.waitForReadyRead(10'000));
    m_fault = QStringLiteral("http://127.0.0.1:%1/").arg(QString::fromLatin1(m_faultProcess.readLine().trimmed()));
}

// Closes the fault server's input and stops nginx with SIGTERM, waiting up to 5 s for each.
void RemoteCatalogueTest::cleanupTestCase()
{
    m_faultProcess.closeWriteChannel();
    m_faultProcess.waitForFinished(5'000);
    m_nginxProcess.terminate();
    m_nginxProcess.waitForFinished(5'000);
}

void RemoteCatalogueTest::init()
{
    // Reassigning the pointers destroys the previous test's manager and temporary folder first.
    m_networkOwner = std::make_unique<QNetworkAccessManager>();
    m_network = m_networkOwner.get();
    m_state = std::make_unique<QTemporaryDir>();
    QVERIFY(m_state->isValid());
}

qsizetype RemoteCatalogueTest::logged(const QString &path, const QString &status) const
{
    const QByteArray request = "\"GET " + path.toUtf8() + " HTTP/";
    const QByteArray answer = "\" " + status.toUtf8() + ' ';
    const QList<QByteArray> lines = readFile(m_dir.path() + QStringLiteral("/access.log")).split('\n');
    return std::count_if(lines.begin(), lines.end(), [&](const QByteArray &line) {
        return line.contains(request) && (status.isEmpty() || line.contains(answer));
    });
}

NetworkOptions RemoteCatalogueTest::trusting(bool trustTestCa, int stallMs) const
{
    NetworkOptions options;
    options.stallTimeoutMs = stallMs;
    if (trustTestCa) {
        // setCaCertificates replaces the whole list, so these options trust only the test
        // authority. Without it the defaults stay, nginx's certificate is not trusted, and refresh
        // fails with a certificate error.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates({m_ca});
        options.tls = tls;
    }
    return options;
}

// Each row's `extra` is inserted into the font with the files A and B, so each array must have
// exactly two valid entries for `decodes` to be true.
void RemoteCatalogueTest::downloadMembers_data()
{
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<bool>("decodes");

    const QByteArray hash = '"' + kHash + '"';
    QTest::newRow("one of each per file") << ",\"sha256\":[" + hash + ',' + hash + R"(],"size":[1,2],"url":["a","b"])" << true;
    // Member order does not matter, and the sizes 0 and 268435456 are accepted. The row "size
    // beyond the limit" shows that 268435457 is refused, so the upper bound is inclusive.
    QTest::newRow("in another order, before the files")
        << R"(,"url":["a","b"],"size":[0,268435456],"sha256":[)" + hash + ',' + hash + ']' << true;
    QTest::newRow("no downloads") << QByteArray() << false;
    QTest::newRow("url missing") << ",\"sha256\":[" + hash + ',' + hash + R"(],"size":[1,2])" << false;
    QTest::newRow("one size short") << ",\"sha256\":[" + hash + ',' + hash + R"(],"size":[1],"url":["a","b"])" << false;
    QTest::newRow("one url too many")
        << ",\"sha256\":[" + hash + ',' + hash + R"(],"size":[1,2],"url":["a","b","c"])" << false;
    QTest::newRow("digest in capitals") << ",\"sha256\":[\"" + QByteArray(64, 'A') + "\"," + hash
                                               + R"(],"size":[1,2],"url":["a","b"])"
                                        << false;
    QTest::newRow("digest too short") << R"(,"sha256":["abc",)" + hash + R"(],"size":[1,2],"url":["a","b"])" << false;
    QTest::newRow("negative size") << ",\"sha256\":[" + hash + ',' + hash + R"(],"size":[-1,2],"url":["a","b"])" << false;
    QTest::newRow("size beyond the limit")
        << ",\"sha256\":[" + hash + ',' + hash + R"(],"size":[268435457,2],"url":["a","b"])" << false;
    QTest::newRow("empty url") << ",\"sha256\":[" + hash + ',' + hash + R"(],"size":[1,2],"url":["","b"])" << false;
    QTest::newRow("size as a string") << ",\"sha256\":[" + hash + ',' + hash + R"(],"size":["1",2],"url":["a","b"])" << false;
}

void RemoteCatalogueTest::downloadMembers()
{
    QFETCH(QByteArray, extra);
    QFETCH(bool, decodes);

    // Downloads::Required makes a font without valid download members fail the whole catalogue,
    // which is why a bad row gives no value at all.
    const std::optional<FontsPacks> remote = decodeFontsPacks(remoteCatalogue(extra), PackFields::All, Downloads::Required);
    QCOMPARE(remote.has_value(), decodes);
    if (decodes) {
        const CustomFont &font = remote->packs[0].fonts[0];
        QCOMPARE(font.downloads.size(), 2);
        QCOMPARE(font.downloads[0].sha256, QString::fromLatin1(kHash));
        QCOMPARE(font.downloads[1].url, QStringLiteral("b"));
        // Either value passes because the two accepting rows give the second file different sizes.
        QVERIFY(font.downloads[1].size == 2 || font.downloads[1].size == 268435456);
    }
    // The bundled catalogue's reading ignores the members, whatever they hold.
    const std::optional<FontsPacks> bundled = decodeFontsPacks(remoteCatalogue(extra));
    QVERIFY(bundled.has_value());
    QVERIFY(bundled->packs[0].fonts[0].downloads.isEmpty());
}

void RemoteCatalogueTest::addressesAndRedirects_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to"); // empty: `from` alone is checked
    QTest::addColumn<bool>("allowed");

    QTest::newRow("https") << "https://fonts.example/c/fonts.json" << QString() << true;
    QTest::newRow("http to this computer") << "http://127.0.0.1:8765/fonts.json" << QString() << true;
    QTest::newRow("http to localhost") << "http://localhost/fonts.json" << QString() << true;
    QTest::newRow("http elsewhere") << "http://fonts.example/fonts.json" << QString() << false;
    QTest::newRow("another scheme") << "ftp://fonts.example/fonts.json" << QString() << false;
    QTest::newRow("user and password") << "https://u:p@fonts.example/fonts.json" << QString() << false;
    // A redirect must keep the scheme, host and port, even from local https to local http,
    // although plain http to that host would be allowed on its own.
    QTest::newRow("redirect on the same host") << "https://fonts.example/a" << "https://fonts.example/b" << true;
    QTest::newRow("redirect to http") << "https://fonts.example/a" << "http://fonts.example/a" << false;
    QTest::newRow("redirect from local https to local http")
        << "https://127.0.0.1:1/a" << "http://127.0.0.1:1/a" << false;
    QTest::newRow("redirect to another host") << "https://fonts.example/a" << "https://cdn.example/a" << false;
    QTest::newRow("redirect to another port") << "https://fonts.example/a" << "https://fonts.example:444/a" << false;
}

void RemoteCatalogueTest::addressesAndRedirects()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, allowed);
    // An empty `to` checks the address alone; otherwise the redirect from `from` to `to` is
    // checked.
    const std::optional<QString> refusal =
        to.isEmpty() ? RemotePolicy::refusal(QUrl(from)) : RemotePolicy::redirectRefusal(QUrl(from), QUrl(to));
    QCOMPARE(!refusal.has_value(), allowed);
}

void RemoteCatalogueTest::refresh_data()
{
    // The prefixes are replaced with the servers' base addresses in refresh(). The "plain http
    // elsewhere" row has neither prefix and stays as written.
    QTest::addColumn<QString>("url"); // "nginx:" or "fault:" and the path
    QTest::addColumn<bool>("keyB");
    QTest::addColumn<bool>("trustTestCa");
    // `shown` means the catalogue verified and its single pack is listed. `error` is a part of the
    // expected message, and empty means no error.
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("error");

    QTest::newRow("signature good") << "nginx:fonts.json" << false << true << true << QString();
    QTest::newRow("signature bad") << "nginx:badsig/fonts.json" << false << true << false << "does not verify";
    QTest::newRow("signature missing") << "nginx:nosig/fonts.json" << false << true << false << "HTTP 404";
    // The genuine catalogue checked against catalogue two's key fails exactly like a damaged
    // signature.
    QTest::newRow("signature of another key") << "nginx:fonts.json" << true << true << false << "does not verify";
    QTest::newRow("certificate not trusted") << "nginx:fonts.json" << false << false << false << "certificate";
    QTest::newRow("404") << "nginx:absent/fonts.json" << false << true << false << "HTTP 404";
    QTest::newRow("500") << "fault:status/500" << false << true << false << "HTTP 500";
    QTest::newRow("timeout") << "fault:stall" << false << true << false << "stopped answering";
    QTest::newRow("endless") << "fault:endless" << false << true << false << "larger than";
    QTest::newRow("redirect to http") << "fault:redirect-http" << false << true << false << "redirected";
    // The fault server's ok path answers, but with no valid catalogue, and the check fails at the
    // signature.
    QTest::newRow("not a catalogue") << "fault:ok" << false << true << false << "signature";
    QTest::newRow("plain http elsewhere") << "http://fonts.example/fonts.json" << false << true << false << "HTTPS";
}

void RemoteCatalogueTest::refresh()
{
    QFETCH(QString, url);
    QFETCH(bool, keyB);
    QFETCH(bool, trustTestCa);
    QFETCH(bool, shown);
    QFETCH(QString, error);

    url.replace(QStringLiteral("nginx:"), m_nginx).replace(QStringLiteral("fault:"), m_fault);
    const CatalogueSource source{QStringLiteral("id"), QStringLiteral("A"), QUrl(url), keyB ? m_keyB : m_keyA};
    // A 3 s stall timeout makes the "timeout" row fail well inside the 30 s wait.
    RemoteCatalogue catalogue(source, m_state->path(), m_network, trusting(trustTestCa, 3'000));
    QSignalSpy refreshed(&catalogue, &RemoteCatalogue::refreshed);
    catalogue.refresh();
    QVERIFY(refreshed.wait(30'000));

    // A refresh that fails with no saved copy leaves the status Empty with no packs.
    QCOMPARE(catalogue.status(), shown ? RemoteCatalogue::Status::Current : RemoteCatalogue::Status::Empty);
    QCOMPARE(catalogue.packs().size(), shown ? 1 : 0);
    QVERIFY2(error.isEmpty() ? catalogue.error().isEmpty() : catalogue.error().contains(error),
             qPrintable(catalogue.error()));
    // Only a verified catalogue is kept.
    QCOMPARE(QFile::exists(m_state->path() + QStringLiteral("/state.json")), shown);
    if (shown) {
        // The publish script names each file by its hash, so the first download's digest is that
        // of DejaVuSans.ttf and its address is files/<digest> under the catalogue's base.
        const FileDownload &download = catalogue.packs()[0].fonts[0].downloads[0];
        QCOMPARE(download.sha256, sha256(readFile(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))));
        QCOMPARE(catalogue.fileUrl(download).toString(), m_nginx + QStringLiteral("files/") + download.sha256);
    }
}

// The first catalogue lives in its own scope, so it is destroyed before the second reads the same
// state folder and sends the saved ETag.
void RemoteCatalogueTest::secondStartAsksWithETag()
{
    const CatalogueSource source{QStringLiteral("id"), QStringLiteral("A"), QUrl(nginxUrl(QStringLiteral("fonts.json"))), m_keyA};
    {
        RemoteCatalogue first(source, m_state->path(), m_network, trusting());
        QSignalSpy refreshed(&first, &RemoteCatalogue::refreshed);
        first.refresh();
        QVERIFY(refreshed.wait(30'000));
        QCOMPARE(first.status(), RemoteCatalogue::Status::Current);
    }
    // Counts taken before the second start, since the log grows across tests.
    const qsizetype notModified = logged(QStringLiteral("/fonts.json"), QStringLiteral("304"));
    const qsizetype signatures = logged(QStringLiteral("/fonts.json.sig"));

    RemoteCatalogue second(source, m_state->path(), m_network, trusting());
    QSignalSpy loaded(&second, &RemoteCatalogue::savedLoaded);
    // loadSaved alone gives the saved packs with the status Offline, before any network answer.
    second.loadSaved();
    QVERIFY(loaded.wait(30'000));
    QCOMPARE(second.status(), RemoteCatalogue::Status::Offline);
    QCOMPARE(second.packs().size(), 1);
    QSignalSpy refreshed(&second, &RemoteCatalogue::refreshed);
    second.refresh();
    QVERIFY(refreshed.wait(30'000));
    QCOMPARE(second.status(), RemoteCatalogue::Status::Current);
    QCOMPARE(second.packs().size(), 1);
    // One small request: a 304, and no signature fetched again.
    QTRY_COMPARE(logged(QStringLiteral("/fonts.json"), QStringLiteral("304")), notModified + 1);
    QCOMPARE(logged(QStringLiteral("/fonts.json.sig")), signatures);
}

void RemoteCatalogueTest::offlineStart_data()
{
    QTest::addColumn<bool>("cached");
    QTest::newRow("with a cached catalogue") << true;
    QTest::newRow("without one") << false;
}

void RemoteCatalogueTest::offlineStart()
{
    QFETCH(bool, cached);
    CatalogueSource source{QStringLiteral("id"), QStringLiteral("A"), QUrl(nginxUrl(QStringLiteral("fonts.json"))), m_keyA};
    // Only the cached row refreshes first, leaving a verified state.json in the state folder.
    if (cached) {
        RemoteCatalogue online(source, m_state->path(), m_network, trusting());
        QSignalSpy refreshed(&online, &RemoteCatalogue::refreshed);
        online.refresh();
        QVERIFY(refreshed.wait(30'000));
        QCOMPARE(online.status(), RemoteCatalogue::Status::Current);
    }

    // No server answers on the fault server's port plus one... nor does a closed
    // one: the network is gone.
    source.url = QUrl(QStringLiteral("https://127.0.0.1:9/fonts.json"));
    // Same id and key as the cached catalogue, so it reads the same saved copy even though its
    // address is unreachable.
    RemoteCatalogue offline(source, m_state->path(), m_network, trusting());
    offline.loadSaved();
    QSignalSpy refreshed(&offline, &RemoteCatalogue::refreshed);
    offline.refresh();
    QVERIFY(refreshed.wait(30'000));
    QVERIFY(!offline.error().isEmpty());
    if (cached) {
        QCOMPARE(offline.status(), RemoteCatalogue::Status::Offline);
        QCOMPARE(offline.packs().size(), 1);
        // The note gives the day the copy was saved in the C locale as "d MMMM", which is today
        // here because the copy was just fetched.
        const QString day = QLocale::c().toString(QDate::currentDate(), QStringLiteral("d MMMM"));
        QCOMPARE(offline.offlineNote(QLocale::c()), QStringLiteral("Offline: catalogue of ") + day);
    } else {
        QCOMPARE(offline.status(), RemoteCatalogue::Status::Empty);
        QVERIFY(offline.packs().isEmpty());
        QVERIFY(offline.offlineNote().isEmpty());
    }
}

void RemoteCatalogueTest::twoCataloguesWithTheSameProductId()
{
    const CatalogueSource a{QStringLiteral("a-id"), QStringLiteral("A"), QUrl(nginxUrl(QStringLiteral("fonts.json"))), m_keyA};
    const CatalogueSource b{QStringLiteral("b-id"), QStringLiteral("B"), QUrl(nginxUrl(QStringLiteral("two/fonts.json"))), m_keyB};
    // Separate state folders keep the two saved catalogues apart, and both refreshes run at once.
    RemoteCatalogue first(a, m_state->path() + QStringLiteral("/a"), m_network, trusting());
    RemoteCatalogue second(b, m_state->path() + QStringLiteral("/b"), m_network, trusting());
    QSignalSpy firstDone(&first, &RemoteCatalogue::refreshed);
    QSignalSpy secondDone(&second, &RemoteCatalogue::refreshed);
    first.refresh();
    second.refresh();
    QTRY_VERIFY_WITH_TIMEOUT(firstDone.size() == 1 && secondDone.size() == 1, 30'000);

    QCOMPARE(first.packs().size(), 1);
    QCOMPARE(second.packs().size(), 1);
    const QString productId = first.packs()[0].productId;
    QCOMPARE(second.packs()[0].productId, productId);
    // The same productId reaches both catalogues, but the second is the Bold pack published under
    // key B.
    QCOMPARE(second.packs()[0].name, QStringLiteral("Bold"));
    // Each pack's flag and folder is its own, and neither is a bundled pack's.
    const CatalogueSource bundled{CatalogueSource::bundledId(), {}, {}, {}};
    // packKey mixes in the source, so equal productIds from two catalogues give two keys. The
    // bundled source's key is the productId itself, which makes three distinct keys.
    const QStringList keys{a.packKey(productId), b.packKey(productId), bundled.packKey(productId)};
    QCOMPARE(keys[2], productId);
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 3);
}

void RemoteCatalogueTest::downloadFaults_data()
{
    // A path on the fault server. Each path serves faultBody() in its own way: whole, cut off,
    // stalled, too long, altered, redirected or as a 404.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");
    // True where the partial file should remain so a later start can resume from it.
    QTest::addColumn<bool>("partialKept"); // for a resume

    QTest::newRow("whole") << "ok" << QString() << false;
    QTest::newRow("connection reset mid-body") << "reset" << "transfer failed" << true;
    QTest::newRow("stall") << "stall" << "stopped sending" << true;
    QTest::newRow("wrong length") << "short" << "larger than" << false;
    QTest::newRow("bytes not matching the hash") << "wrong" << "SHA-256" << false;
    QTest::newRow("endless body") << "endless" << "larger than" << false;
    QTest::newRow("redirect to http") << "redirect-http" << "redirected" << false;
    QTest::newRow("redirect to another host") << "redirect-host" << "another server" << false;
    QTest::newRow("404") << "status/404" << "HTTP 404" << false;
}

void RemoteCatalogueTest::downloadFaults()
{
    QFETCH(QString, path);
    QFETCH(QString, error);
    QFETCH(bool, partialKept);

    const QByteArray body = faultBody();
    FileCache cache(m_state->path());
    // The expected size and digest are those of the whole body, so "short", "wrong" and "endless"
    // all fail their checks.
    const FileDownload expected{sha256(body), body.size(), path};
    // A 3 s stall timeout turns the stall path into an error quickly.
    Download download(m_network, &cache, QUrl(faultUrl(path)), expected, trusting(true, 3'000));
    QSignalSpy finished(&download, &Download::finished);
    download.start();
    QVERIFY(finished.wait(30'000));

    QVERIFY2(error.isEmpty() ? download.error().isEmpty() : download.error().contains(error),
             qPrintable(download.error()));
    QCOMPARE(download.status(), error.isEmpty() ? Download::Status::Done : Download::Status::Failed);
    // Only a checked file reaches the cache; what a resume can use waits beside it.
    QCOMPARE(cache.hashes(), error.isEmpty() ? QStringList{expected.sha256} : QStringList());
    if (error.isEmpty())
        QCOMPARE(readFile(download.path()), body);
    // The partial file is kept only after a reset or stall, and then holds some but not all of the
    // body.
    const QFileInfo partial(cache.partialPath(expected.sha256));
    QCOMPARE(partial.exists(), partialKept);
    if (partialKept)
        QVERIFY(partial.size() > 0 && partial.size() < body.size());
}

void RemoteCatalogueTest::downloadResumesWithRange()
{
    // A real font served by nginx, which answers Range requests with 206.
    const QByteArray font = readFile(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    const FileDownload expected{sha256(font), font.size(), QStringLiteral("files/") + sha256(font)};
    FileCache cache(m_state->path());
    // What an earlier run received before it was killed.
    writeFile(cache.partialPath(expected.sha256), font.left(font.size() / 3));

    // nginx's 206 count before the download, so that exactly one ranged request can be checked
    // after it.
    const qsizetype ranges = logged(QStringLiteral("/files/") + expected.sha256, QStringLiteral("206"));
    Download download(m_network, &cache, QUrl(nginxUrl(expected.url)), expected, trusting());
    QSignalSpy finished(&download, &Download::finished);
    download.start();
    QVERIFY(finished.wait(30'000));
    QCOMPARE(download.status(), Download::Status::Done);
    QCOMPARE(readFile(download.path()), font);
    // Once the file is complete and in the cache, its partial file is gone.
    QVERIFY(!QFile::exists(cache.partialPath(expected.sha256)));
    QTRY_COMPARE(logged(QStringLiteral("/files/") + expected.sha256, QStringLiteral("206")), ranges + 1);

    // Cached now: no request at all.
    const qsizetype requests = logged(QStringLiteral("/files/") + expected.sha256);
    // The same digest is now in the cache, so the second download finishes without contacting
    // nginx and well within 5 s.
    Download again(m_network, &cache, QUrl(nginxUrl(expected.url)), expected, trusting());
    QSignalSpy againFinished(&again, &Download::finished);
    again.start();
    QVERIFY(againFinished.wait(5'000));
    QCOMPARE(again.status(), Download::Status::Done);
    QCOMPARE(logged(QStringLiteral("/files/") + expected.sha256), requests);
}

// The child is this same test binary started with --download-child, running Download in a process
// of its own.
void RemoteCatalogueTest::downloadKilledResumes()
{
    // A process that fetches from a server that stalls after half the file, killed
    // there (SIGKILL).
    const QByteArray body = faultBody();
    const FileDownload expected{sha256(body), body.size(), QStringLiteral("ok")};
    const QString cacheFolder = m_state->path() + QStringLiteral("/cache");
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--download-child"), faultUrl(QStringLiteral("stall")), cacheFolder, expected.sha256,
                 QString::number(expected.size)});
    FileCache cache(cacheFolder);
    // With 65536 bytes this waits until the partial file holds exactly 32768 bytes, the point
    // where the stall path stops sending.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(cache.partialPath(expected.sha256)).size() == body.size() / 2, 30'000);
    child.kill();
    QVERIFY(child.waitForFinished(10'000));

    // Nothing where the cache would take it; the next start goes on from the half.
    QVERIFY(cache.hashes().isEmpty());
    Download download(m_network, &cache, QUrl(faultUrl(QStringLiteral("ok"))), expected, trusting());
    QSignalSpy finished(&download, &Download::finished);
    download.start();
    QVERIFY(finished.wait(30'000));
    QCOMPARE(download.status(), Download::Status::Done);
    QCOMPARE(readFile(download.path()), body);
    // Asked for the second half only.
    QNetworkReply *requests = m_network->get(QNetworkRequest(QUrl(faultUrl(QStringLiteral("requests")))));
    QSignalSpy requestsRead(requests, &QNetworkReply::finished);
    QVERIFY(requestsRead.wait(10'000));
    const QList<QByteArray> lines = requests->readAll().trimmed().split('\n');
    requests->deleteLater();
    // The last request asked for /ok from byte 32768 onward, which is the half already on disk.
    QCOMPARE(lines.last(), "/ok bytes=" + QByteArray::number(body.size() / 2) + '-');
    QCOMPARE(cache.hashes(), QStringList{expected.sha256});
    QVERIFY(!QFile::exists(cache.partialPath(expected.sha256)));
}

// The child's file size limit is 10000 bytes, well below the 65536-byte body, so its writes fail
// partway.
void RemoteCatalogueTest::downloadOnAFullDisk()
{
    // A process that may write no file larger than 10,000 bytes: its writes fail
    // past that as on a full disk.
    const QByteArray body = faultBody();
    const FileDownload expected{sha256(body), body.size(), QStringLiteral("ok")};
    const QString cacheFolder = m_state->path() + QStringLiteral("/cache");
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--download-child"), faultUrl(QStringLiteral("ok")), cacheFolder, expected.sha256,
                 QString::number(expected.size), QStringLiteral("10000")});
    QVERIFY(child.waitForFinished(30'000));
    // The child prints its download's error message on stdout, which is read here.
    const QString said = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(said.contains(QStringLiteral("could not be written to disk")), qPrintable(said));

    // Nothing half-written stays, in the cache or beside it; with room, it comes whole.
    FileCache cache(cacheFolder);
    QVERIFY(cache.hashes().isEmpty());
    QVERIFY(!QFile::exists(cache.partialPath(expected.sha256)));
    Download download(m_network, &cache, QUrl(faultUrl(QStringLiteral("ok"))), expected, trusting());
    QSignalSpy finished(&download, &Download::finished);
    download.start();
    QVERIFY(finished.wait(30'000));
    QCOMPARE(download.status(), Download::Status::Done);
    QCOMPARE(cache.hashes(), QStringList{expected.sha256});
}

// A 25-byte limit with three 10-byte files. Inserting the first two gives 20 bytes; the third
// makes 30, so one file must go. The first is pinned, so the second, the oldest unpinned one, is
// dropped. After unpinning, touching the third and lowering the limit to 15, the first, now the
// least recently used, is dropped too, leaving the third's 10 bytes.
void RemoteCatalogueTest::cacheDropsLeastRecentlyUsed()
{
    FileCache cache(m_state->path(), 25);
    QStringList hashes;
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-100);
    for (int i = 0; i < 3; ++i) {
        const QByteArray bytes(10, char('a' + i));
        hashes.append(sha256(bytes));
        const QString part = cache.partialPath(hashes.last());
        writeFile(part, bytes);
        // Older files were used longer ago.
        QFile file(part);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Modification times 0, 10 and 20 s after `start`, so the first file is the oldest. The
        // test expects the cache to order its files by these times.
        QVERIFY(file.setFileTime(start.addSecs(i * 10), QFileDevice::FileModificationTime));
        file.close();
        if (i == 1)
            cache.pin(hashes[0]); // the first is being installed
        QVERIFY(cache.insert(part, hashes.last()));
    }
    // Over the limit: the oldest unpinned goes, the pinned one stays.
    const QStringList kept = cache.hashes();
    QCOMPARE(QSet<QString>(kept.begin(), kept.end()), (QSet<QString>{hashes[0], hashes[2]}));
    cache.unpin(hashes[0]);
    // Looking a file up counts as a use, which makes the third file newer than the first.
    QVERIFY(cache.path(hashes[2])); // used now
    cache.setLimit(15);
    QCOMPARE(cache.hashes(), QStringList{hashes[2]});
}

void RemoteCatalogueTest::packInstall_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("installed");
    QTest::newRow("verified files") << "" << true;
    QTest::newRow("files tampered with on the server") << "tampered/" << false;
}

void RemoteCatalogueTest::packInstall()
{
    QFETCH(QString, folder);
    QFETCH(bool, installed);

    // Each row its own catalogue: the installed fonts of a row stay for the next.
    const CatalogueSource source{QString::fromLatin1(QTest::currentDataTag()), QStringLiteral("A"),
                                 QUrl(nginxUrl(folder + QStringLiteral("fonts.json"))), m_keyA};
    RemoteCatalogue catalogue(source, m_state->path() + QStringLiteral("/catalogue"), m_network, trusting());
    QSignalSpy refreshed(&catalogue, &RemoteCatalogue::refreshed);
    catalogue.refresh();
    QVERIFY(refreshed.wait(30'000));
    QCOMPARE(catalogue.packs().size(), 1);
    const FontsPack pack = catalogue.packs()[0];

    FileCache cache(m_state->path() + QStringLiteral("/cache"));
    UserDefaults defaults(m_state->path() + QStringLiteral("/settings.ini"));
    FontManager fontManager;
    RemotePackInstall install(&catalogue, pack,
                              {m_network, &cache, &defaults, &fontManager, m_state->path() + QStringLiteral("/staging"), trusting()});
    // The pack's size is known before anything is fetched.
    QCOMPARE(install.totalFiles(), 2);
    // The expected total is the size of the two system fonts the pack was published from, and it
    // is known from the catalogue before any download starts.
    const qint64 total = QFileInfo(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")).size()
                         + QFileInfo(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")).size();
    QCOMPARE(install.totalBytes(), total);
    QSignalSpy finished(&install, &RemotePackInstall::finished);
    install.start();
    QVERIFY(finished.wait(60'000));

    // With tampered files both downloads fail their hash, so nothing is cached, flagged or
    // installed.
    QCOMPARE(install.status(), installed ? RemotePackInstall::Status::Installed : RemotePackInstall::Status::Failed);
    const QString key = source.packKey(pack.productId);
    QCOMPARE(defaults.boolForKey(key), installed);
    // The flag is set under the source's pack key, never under the bare productId that a bundled
    // pack would use.
    QVERIFY(!defaults.boolForKey(pack.productId)); // a bundled pack of that id is not touched
    QCOMPARE(cache.hashes().size(), installed ? 2 : 0);
    if (installed) {
        QCOMPARE(install.bytesDone(), total);
        QCOMPARE(install.filesDone(), 2);
        QVERIFY(install.failures().isEmpty());
    } else {
        QCOMPARE(install.failures().size(), 2);
        for (const InstallOutcome::FileFailure &failure : install.failures())
            QVERIFY2(failure.reason.contains(QStringLiteral("SHA-256")), qPrintable(failure.reason));
    }

    // What fontconfig lists afresh: the pack's files in their folder, or nothing.
    QProcess fcList;
    // fc-list prints one file path per line; only the files inside this pack's group folder are
    // kept and compared by name.
    fcList.start(QStringLiteral("fc-list"), {QStringLiteral("--format"), QStringLiteral("%{file}\\n")});
    QVERIFY(fcList.waitForFinished(60'000));
    const QString groupFolder = fontManager.groupFolder(key);
    QStringList listed;
    for (const QString &file : QString::fromUtf8(fcList.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        if (file.startsWith(groupFolder + u'/'))
            listed.append(QFileInfo(file).fileName());
    listed.sort();
    QCOMPARE(listed, installed ? QStringList({QStringLiteral("DejaVuSans-Bold.ttf"), QStringLiteral("DejaVuSans.ttf")})
                               : QStringList());
    // Waits for the background work of the font manager and the settings to finish before the
    // test's folders are removed.
    fontManager.waitForDone();
    defaults.waitForWrites();
}

void RemoteCatalogueTest::cataloguesAddedInstalledRemoved()
{
    UserDefaults defaults(m_state->path() + QStringLiteral("/settings.ini"));
    FontManager fontManager;
    const QString folder = m_state->path() + QStringLiteral("/remote");
    QString id;
    {
        // This first instance lives in a scope, so the second one below starts only from the
        // settings and from disk.
        RemoteCatalogues remote(&defaults, &fontManager, folder, trusting());
        QSignalSpy changed(&remote, &RemoteCatalogues::cataloguesChanged);
        QString error;
        // Plain http to another host is refused when the source is added, with an error that names
        // HTTPS.
        QVERIFY(!remote.sources().add(QStringLiteral("Plain"), QUrl(QStringLiteral("http://fonts.example/fonts.json")),
                                      m_keyA, &error));
        QVERIFY(error.contains(QStringLiteral("HTTPS")));
        // A link file whose key is too short to be a public key is refused, with an error
        // mentioning the key.
        QVERIFY(!remote.sources().addFromLinkFile("{\"url\":\"https://fonts.example/fonts.json\",\"publicKey\":\"AAAA\"}",
                                                  &error));
        QVERIFY(error.contains(QStringLiteral("key")));
        // The published link file has no address, so one is inserted before its publicKey member
        // to point at the served fonts.json.
        const QByteArray link = readFile(m_root + QStringLiteral("/catalogue-link.json"))
                                    .replace("\"publicKey\"", "\"url\": \"" + nginxUrl(QStringLiteral("fonts.json")).toUtf8()
                                                                 + "\", \"publicKey\"");
        // Adding a source starts its refresh and emits cataloguesChanged once; the catalogue's
        // name comes from the link file.
        id = remote.sources().addFromLinkFile(link, &error).value_or(QString());
        QVERIFY2(!id.isEmpty(), qPrintable(error));
        QCOMPARE(changed.size(), 1);
        RemoteCatalogue *catalogue = remote.catalogue(id);
        QVERIFY(catalogue);
        QCOMPARE(catalogue->source().name, QStringLiteral("A"));
        QTRY_COMPARE_WITH_TIMEOUT(catalogue->status(), RemoteCatalogue::Status::Current, 30'000);

        const FontsPack pack = catalogue->packs()[0];
        QSignalSpy preview(&remote.previews(), &PreviewFetcher::previewReady);
        remote.previews().request(catalogue, pack);
        QVERIFY(preview.wait(30'000));
        // A fetched preview is stored in the shared cache under the digest of the pack's preview
        // file.
        QVERIFY(remote.cache().contains(PreviewFetcher::previewFile(pack)->sha256));

        RemotePackInstall *install = remote.install(id, pack);
        QSignalSpy finished(install, &RemotePackInstall::finished);
        QVERIFY(finished.wait(60'000));
        QCOMPARE(remote.packState(id, pack), FontInstaller::PackState::Installed);
        QCOMPARE(remote.packState(id, pack), FontInstaller::PackState::Installed);

        QSignalSpy state(&remote, &RemoteCatalogues::packStateChanged);
        remote.remove(id, pack);
        QVERIFY(state.wait(30'000));
        QCOMPARE(remote.packState(id, pack), FontInstaller::PackState::NotInstalled);
        // The rename is written to the settings, and waitForWrites makes sure it is on disk before
        // the second start.
        remote.sources().rename(id, QStringLiteral("Mine"));
        defaults.waitForWrites();
    }

    // The next start: the sources from the settings, the copy from disk, before
    // any answer.
    RemoteCatalogues remote(&defaults, &fontManager, folder, trusting());
    RemoteCatalogue *catalogue = remote.catalogue(id);
    QVERIFY(catalogue);
    QCOMPARE(catalogue->source().name, QStringLiteral("Mine"));
    // The restarted catalogue is reading its saved copy, and its pack appears before any refresh
    // answers.
    QVERIFY(catalogue->isLoadingSaved());
    QTRY_COMPARE_WITH_TIMEOUT(catalogue->packs().size(), 1, 30'000);
    remote.sources().remove(id);
    QVERIFY(!remote.catalogue(id));
    // Removing a source also deletes its folder under catalogues/.
    QVERIFY(!QFile::exists(folder + QStringLiteral("/catalogues/") + id));
    // Only the bundled source is left once the added one is removed.
    QCOMPARE(remote.sources().sources().size(), 1); // the bundled one stays
    defaults.waitForWrites();
    fontManager.waitForDone();
}

void RemoteCatalogueTest::packInstallCancelledThenTriedAgain()
{
    UserDefaults defaults(m_state->path() + QStringLiteral("/settings.ini"));
    FontManager fontManager;
    RemoteCatalogues remote(&defaults, &fontManager, m_state->path() + QStringLiteral("/remote"), trusting());
    const QString id = remote.sources().add(QStringLiteral("A"), QUrl(nginxUrl(QStringLiteral("fonts.json"))), m_keyA).value();
    RemoteCatalogue *catalogue = remote.catalogue(id);
    QTRY_COMPARE_WITH_TIMEOUT(catalogue->status(), RemoteCatalogue::Status::Current, 30'000);
    const FontsPack pack = catalogue->packs()[0];

    RemotePackInstall *install = remote.install(id, pack);
    QSignalSpy finished(install, &RemotePackInstall::finished);
    // Cancelled right after it is created, so the install ends before any file is fetched.
    install->cancel();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30'000);
    QCOMPARE(install->status(), RemotePackInstall::Status::Cancelled);
    QCOMPARE(remote.packState(id, pack), FontInstaller::PackState::NotInstalled);
    // A source built with only the id gives the pack key that must stay unset after the cancel.
    QVERIFY(!defaults.boolForKey(CatalogueSource{id, {}, {}, {}}.packKey(pack.productId)));
    QVERIFY(remote.cache().hashes().isEmpty());

    // Try again: the same pack installs whole.
    RemotePackInstall *again = remote.install(id, pack);
    QSignalSpy againFinished(again, &RemotePackInstall::finished);
    QVERIFY(againFinished.wait(60'000));
    QCOMPARE(again->status(), RemotePackInstall::Status::Installed);
    QCOMPARE(again->filesDone(), again->totalFiles());
    QCOMPARE(remote.packState(id, pack), FontInstaller::PackState::Installed);
    defaults.waitForWrites();
    fontManager.waitForDone();
}

void RemoteCatalogueTest::previewsFetchedOnRequest()
{
    const CatalogueSource source{QStringLiteral("id"), QStringLiteral("A"), QUrl(nginxUrl(QStringLiteral("fonts.json"))), m_keyA};
    RemoteCatalogue catalogue(source, m_state->path() + QStringLiteral("/catalogue"), m_network, trusting());
    QSignalSpy refreshed(&catalogue, &RemoteCatalogue::refreshed);
    catalogue.refresh();
    QVERIFY(refreshed.wait(30'000));
    FontsPack pack = catalogue.packs()[0];

    FileCache cache(m_state->path() + QStringLiteral("/cache"));
    PreviewFetcher previews(m_network, &cache, trusting());
    // Nothing is cached yet, so there is no preview path before the first request.
    QVERIFY(previews.cachedPreview(pack).isEmpty());
    QSignalSpy ready(&previews, &PreviewFetcher::previewReady);
    QSignalSpy failed(&previews, &PreviewFetcher::previewFailed);
    const qsizetype before = logged(QStringLiteral("/files/") + PreviewFetcher::previewFile(pack)->sha256);
    // Asked twice while on screen: fetched once, only the preview's file.
    previews.request(&catalogue, pack);
    previews.request(&catalogue, pack);
    QTRY_VERIFY_WITH_TIMEOUT(!ready.isEmpty(), 30'000);
    // previewReady carries the productId and the path of the cached preview font.
    QCOMPARE(ready.first().at(0).toString(), pack.productId);
    QCOMPARE(readFile(ready.first().at(1).toString()),
             readFile(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")));
    QCOMPARE(previews.cachedPreview(pack), ready.first().at(1).toString());
    // Only the preview's file is fetched, not the whole pack.
    QCOMPARE(cache.hashes().size(), 1);
    QTRY_COMPARE(logged(QStringLiteral("/files/") + PreviewFetcher::previewFile(pack)->sha256), before + 1);

    // No font in the pack has this family name, so no preview file can be chosen and previewFailed
    // is emitted.
    pack.previewTextFamilyName = QStringLiteral("Absent");
    previews.request(&catalogue, pack);
    QTRY_COMPARE(failed.size(), 1);
}

// --download-child URL CACHE SHA256 SIZE [FILE-SIZE-LIMIT]: downloads until killed
// or done, and says how it ended.
int downloadChild(int argc, char **argv)
{
    // Arguments: argv[2] URL, argv[3] cache folder, argv[4] digest, argv[5] size, and optionally
    // argv[6] the file size limit in bytes, which sets both the soft and the hard limit.
    if (argc == 7) {
        const rlimit limit{rlim_t(QByteArray(argv[6]).toLongLong()), rlim_t(QByteArray(argv[6]).toLongLong())};
        setrlimit(RLIMIT_FSIZE, &limit);
        // A write past the limit fails with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
    }
    // The application is created after the limit is set, so every write the download makes is
    // already under the limit.
    QCoreApplication app(argc, argv);
    QNetworkAccessManager network;
    FileCache cache(QString::fromLocal8Bit(argv[3]));
    // The URL in FileDownload is left empty because it is passed separately. Default options
    // suffice, since the child only talks to the fault server over plain http.
    Download download(&network, &cache, QUrl(QString::fromLocal8Bit(argv[2])),
                      {QString::fromLatin1(argv[4]), QByteArray(argv[5]).toLongLong(), QString()}, NetworkOptions{});
    QObject::connect(&download, &Download::finished, &app, [&download] {
        // Prints the error, empty on success, for downloadOnAFullDisk to read from stdout.
        std::printf("%s\n", qPrintable(download.error()));
        QCoreApplication::quit();
    });
    download.start();
    return app.exec();
}

int main(int argc, char **argv)
{
    // Six or seven arguments starting with --download-child make this process the child
    // downloader; any other command line runs the tests. That is why this file has its own main.
    if ((argc == 6 || argc == 7) && qstrcmp(argv[1], "--download-child") == 0)
        return downloadChild(argc, argv);
    QCoreApplication app(argc, argv);
    RemoteCatalogueTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "remotecataloguetest.moc"
