/*
 * Four entry points end in one launch path: the chosen file and the clipboard first become a path
 * or a text, which CorrigeFichier and CorrigeTexte turn into an agent description for Lance. Lance
 * creates the agent, opens its document, then passes it to the application object. The only state
 * kept between calls is the replaceable file chooser.
 */
#include "Quorvel/application/LancementsLocaux.h"

#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLoggingCategory>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/TexteurDocumentLocal.h"
#include "libappcore/connector/QorvDefs.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"

Q_LOGGING_CATEGORY(lcLancementsLocaux, "quorvel.lancement")

namespace {

LancementsLocaux::ChoixFichierOuverture &ChoixOuverture()
{
    // Built on first use, and returned by reference so that the setter and CorrigeFichierChoisi
    // share one object.
    static LancementsLocaux::ChoixFichierOuverture choix;
    return choix;
}

std::optional<QString> ChoisisFichierParDialogue()
{
    QString const choisi = QFileDialog::getOpenFileName(
        nullptr, QString(TraduisTexteQuorvel("Ouvrir un document")), QDir::homePath(),
        QString(TraduisTexteQuorvel("Textes (*.txt *.md *.srt *.html);;Tous les fichiers (*)")));
    if (choisi.isEmpty())
        return std::nullopt;
    return choisi;
}

bool Lance(InfosInterfaceTexteur const &infos)
{
    Appli *appli = Appli::Instance();
    if (appli == nullptr)
        return false;
    std::unique_ptr<InterfaceQuorvelAgentTexteur> texteur = Appli::CreeAgentReserve(infos);
    if (texteur == nullptr)
        return false;
    // Taken before the move below, which leaves texteur empty; null when the agent is of another
    // type, and the alert then carries no reason.
    auto *local = dynamic_cast<TexteurDocumentLocal *>(texteur.get());
    auto agent = std::make_unique<AgentTexteur>(std::move(texteur));
    if (!agent->EtablisLien(UniChaine(), UniChaine(), 0)) {
        QString const raison = local != nullptr ? local->DonneErreurOuverture() : QString();
        // The file's name only: the journal never holds a document's text.
        qCWarning(lcLancementsLocaux).noquote() << "correction refused:" << raison;
        DAlerte(appli->DonneFenetreParente(),
                DAlerteInfo(DAlerteInfo::kErreur, UniChaine(raison), UniChaine(), UniChaine()));
        return false;
    }
    // release() ends ownership here, so the launcher receives a raw pointer and this function
    // frees nothing, whatever the result.
    return appli->LanceOutil(agent.release(), QorvDefs::kModuleCorrecteur, 0, 0, 0, UniChaine(), eLangue::Invalide);
}

} // namespace

namespace LancementsLocaux {

void MetsChoixFichierOuverture(ChoixFichierOuverture choix) { ChoixOuverture() = std::move(choix); }

bool CorrigeFichier(QString const &fichier) { return Lance(TexteurDocumentLocal::InfosFichier(fichier)); }

bool CorrigeTexte(QString const &texte) { return Lance(TexteurDocumentLocal::InfosTexte(texte)); }

bool CorrigePressePapiers()
{
    QString texte;
    // With no clipboard object the text stays empty and the corrector still opens.
    if (QClipboard *pressePapiers = QGuiApplication::clipboard())
        texte = pressePapiers->text();
    return CorrigeTexte(texte);
}

bool CorrigeFichierChoisi()
{
    std::optional<QString> const choisi = ChoixOuverture() ? ChoixOuverture()() : ChoisisFichierParDialogue();
    // A replaced chooser may return an empty path instead of nullopt; both count as a cancel.
    if (!choisi || choisi->isEmpty())
        return false;
    return CorrigeFichier(*choisi);
}

} // namespace LancementsLocaux
