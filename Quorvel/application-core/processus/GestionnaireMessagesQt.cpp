/*
 * Sends Qt's messages to the journal and, in some cases, to standard error. The handler formats a
 * message into one bounded UTF-8 line, journals it with a category and a level, and passes it to
 * an optional observer. A flag held per thread covers that whole sequence, so messages raised
 * inside it do not start it again. Fatal messages end in abort whether or not they were logged.
 */
#include "Quorvel/application-core/processus/GestionnaireMessagesQt.h"

#include <atomic>
#include <cstdlib>

#include <unistd.h>

#include "libcorekit/platform/InfosApplication.h"

namespace messages_qt_detail {

// Set while this thread hands a message to the journal: a message the journal
// itself emits then is dropped instead of looping.
thread_local bool messageQtEnCours = false;
// Atomic because the handler may read it on any thread while another one sets it.
std::atomic<GestionnaireMessagesQt::ObservateurLignes> observateurMessagesQt {nullptr};

char const *TexteTypeMessageQt(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "Debug";
    case QtInfoMsg: return "Info";
    case QtWarningMsg: return "Warning";
    case QtCriticalMsg: return "Critical";
    case QtFatalMsg: return "Fatal";
    }
    return "?";
}

// The longest prefix of at most n bytes that ends on a character boundary.
qsizetype CoupureUtf8MessageQt(QByteArray const &texte, qsizetype n)
{
    // Short enough to keep whole; this also guarantees that the byte at index n exists for the
    // loop below.
    if (texte.size() <= n)
        return texte.size();
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the byte that
    // starts it. For "aé" (61 C3 A9) and n = 2, the byte at 2 is A9, n becomes 1, and only "a" is
    // kept.
    while (n > 0 && (static_cast<unsigned char>(texte.at(n)) & 0xC0u) == 0x80u)
        --n;
    return n;
}

void EcrisErreurStandardMessageQt(QByteArray const &ligne)
{
    // The newline is joined to a copy of the line so that both normally leave in a single write.
    QByteArray texte = ligne;
    texte.append('\n');
    char const *p = texte.constData();
    qsizetype reste = texte.size();
    while (reste > 0) {
        ssize_t const n = ::write(STDERR_FILENO, p, static_cast<std::size_t>(reste));
        if (n <= 0)
            return;
        p += n;
        reste -= n;
    }
}

} // namespace messages_qt_detail

namespace GestionnaireMessagesQt {

eNiveauJournal NiveauPour(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return NiveauDebug;
    case QtInfoMsg: return NiveauInfo;
    case QtWarningMsg:
    case QtCriticalMsg:
    case QtFatalMsg: return NiveauErreur;
    }
    return NiveauErreur;
}

QString CategoriePour(QMessageLogContext const &contexte)
{
    if (contexte.category == nullptr || contexte.category[0] == '\0' || qstrcmp(contexte.category, "default") == 0)
        return QStringLiteral("Qt");
    return QString::fromUtf8(contexte.category);
}

QByteArray FormateLigne(QtMsgType type, QMessageLogContext const &contexte, QString const &message)
{
    QString lieu;
    if (contexte.file != nullptr && contexte.file[0] != '\0')
        // One substitution pass: a file name holding "%2" must not take the line.
        lieu = QStringLiteral("%1:%2").arg(QString::fromUtf8(contexte.file), QString::number(contexte.line));
    else if (contexte.function != nullptr && contexte.function[0] != '\0')
        lieu = QString::fromUtf8(contexte.function);
    else
        lieu = QStringLiteral("?");
    // The line is later passed to the journal as a C string, which a zero character would end
    // early.
    QString texte = message;
    texte.replace(QChar(u'\0'), QChar(0xFFFD));
    QByteArray ligne = QStringLiteral("Message de Qt - %1 (%2): %3")
                           .arg(QString::fromLatin1(messages_qt_detail::TexteTypeMessageQt(type)), lieu, texte)
                           .toUtf8();
    ligne.truncate(messages_qt_detail::CoupureUtf8MessageQt(ligne, static_cast<qsizetype>(kTailleMaxLigne)));
    return ligne;
}

void TraiteMessage(QtMsgType type, QMessageLogContext const &contexte, QString const &message)
{
    using messages_qt_detail::messageQtEnCours;
    // A nested message skips the logging but still reaches the fatal test at the end, so a fatal
    // one always aborts.
    if (!messageQtEnCours) {
        messageQtEnCours = true;
        QByteArray const ligne = FormateLigne(type, contexte, message);
        bool const sansJournal = RoutinesGeneralesQt::PreteBoiteNoirePermanente() == nullptr;
        Journalisation::AjouteEntree(DJournalisation(UniChaine(CategoriePour(contexte))), NiveauPour(type), ligne.constData());
        if (sansJournal || type == QtCriticalMsg || type == QtFatalMsg)
            messages_qt_detail::EcrisErreurStandardMessageQt(ligne);
        // Loaded once into a local, so the pointer tested is the pointer called even if
        // MetsObservateur changes it meanwhile.
        if (ObservateurLignes observateur = messages_qt_detail::observateurMessagesQt.load())
            observateur(ligne);
        messageQtEnCours = false;
    }
    if (type == QtFatalMsg)
        std::abort();
}

void MetsObservateur(ObservateurLignes observateur)
{
    messages_qt_detail::observateurMessagesQt.store(observateur);
}

} // namespace GestionnaireMessagesQt

void InstalleGestionnaireMessagesQt()
{
    qInstallMessageHandler(GestionnaireMessagesQt::TraiteMessage);
}
