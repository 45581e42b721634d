#include "libcorekit/platform/Journalisation.h"

#include <atomic>

#include <unistd.h>

#include <QString>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journal.h"

namespace {

std::atomic<uint32_t> seuil {NiveauInfo};

int IdProcessus()
{
    static int const id = static_cast<int>(::getpid());
    return id;
}

} // namespace

namespace Journalisation {

char const *TexteNiveau(eNiveauJournal niveau)
{
    switch (niveau) {
    case NiveauDebug:
        return "Debug";
    case NiveauInfo:
        return "Info";
    case NiveauErreur:
        return "Error";
    }
    return "";
}

void MetsNiveau(eNiveauJournal niveau)
{
    seuil.store(niveau, std::memory_order_relaxed);
}

void AjouteEntree(DJournalisation const &categorie, eNiveauJournal niveau, char const *texte)
{
    if (static_cast<uint32_t>(niveau) < seuil.load(std::memory_order_relaxed))
        return;
    JournalAbs *journal = RoutinesGeneralesQt::PreteBoiteNoirePermanente();
    if (journal == nullptr)
        return;
    QString const ligne = QStringLiteral("[%1-%2-%3]: %4")
                              .arg(QString::number(IdProcessus()), static_cast<QString>(categorie),
                                   QString::fromLatin1(TexteNiveau(niveau)),
                                   QString::fromUtf8(texte != nullptr ? texte : ""));
    journal->AjouteEntree(UniChaine(ligne), true, true);
}

} // namespace Journalisation
