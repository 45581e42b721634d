// The personal dictionaries window's file choices, the choice of the document
// that receives new entries, and the dialogs it opens.

#include <QDir>

#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionary-editor/ChoixFichiers.h"
#include "Quorvel/personal-dictionary-editor/DialoguesDicoPerso.h"
#include "Quorvel/personal-dictionary-editor/FenDicoPersoQt.h"
#include "Quorvel/personal-dictionary-editor/TextesEditeurDicoPerso.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libguikit/composites/DDialogue.h"
#include "libguikit/composites/DDialogueAvecMenu.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"

namespace Tx = textes_editeur_dico_perso;

namespace {

// A kind's file extension, lower-case, without its dot.
QString Extension(int type)
{
    GestionnaireDocumentsPersonnels *g = DonneGestionnaireDocuments(type);
    QString e = g != nullptr ? QString(UniChaine(g->DonneExtension())) : QString();
    if (e.startsWith(u'.'))
        e.remove(0, 1);
    return e.toLower();
}

} // namespace

std::vector<UniChemin> FenDicoPersoQt::AjouteDocumentsExistants(int type)
{
    DemandeChoixFichier demande;
    if (type == 1 || type == 2) {
        QString const e = Extension(type);
        demande.filtre = QStringLiteral("%1 (*.%2)").arg(e.toUpper(), e);
    } else {
        demande.filtre = QStringLiteral("*.%1;*.%2").arg(Extension(1), Extension(2));
    }
    demande.depart = QString(UniChaine(RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel()));
    QString const chemin = ChoisisFichier(this, demande);
    if (chemin.isEmpty())
        return {};
    return {UniChemin(UniChaine(chemin))};
}

UniChemin FenDicoPersoQt::ImporteDocument(int type)
{
    DemandeChoixFichier demande;
    demande.filtre = type == 2 ? QStringLiteral("(*.json)") : QStringLiteral("(*.txt *.xml)");
    demande.depart = QDir::homePath();
    demande.legende = Tx::Texte(Tx::kLegendeImportation);
    QString const chemin = ChoisisFichier(this, demande);
    return chemin.isEmpty() ? UniChemin() : UniChemin(UniChaine(chemin));
}

UniChemin FenDicoPersoQt::ExporteDocument(int type, UniChaine const &nom)
{
    DemandeChoixFichier demande;
    demande.enregistrer = true;
    demande.filtre = type == 2 ? QStringLiteral("Fichiers JSON (*.json)")
                               : QStringLiteral("Fichiers texte (*.txt);;Fichiers XML (*.xml)");
    // The name is a document's: no folder of its own may come from it.
    QString propre = QString(nom);
    propre.replace(u'/', u'_').replace(u'\n', u' ').replace(QChar(0), u' ');
    demande.depart = QDir(QDir::homePath()).filePath(propre);
    demande.legende = Tx::Texte(Tx::kLegendeExportation);
    QString const chemin = ChoisisFichier(this, demande);
    return chemin.isEmpty() ? UniChemin() : UniChemin(UniChaine(chemin));
}

void FenDicoPersoQt::AfficheRapportImportation(ResultatImportationDicoPerso const &resultat)
{
    auto *fenetre = new FenAjoutDicoImportation(resultat, this);
    fenetre->setObjectName(QStringLiteral("FenAjoutDicoImportation"));
    fenetre->show();
}

void FenDicoPersoQt::AfficheInfosDocument(int mode)
{
    if (fenInfos == nullptr) {
        if (enDestruction || !ctrl)
            return;
        fenInfos = new FenInfosDocumentPersonnel(ctrl.get(), this);
        fenInfos->setObjectName(QStringLiteral("FenInfosDocumentPersonnel"));
    }
    switch (mode) {
    case 0:
        emit fenInfos->SignalRafraichisDonnees();
        fenInfos->show();
        fenInfos->raise();
        break;
    case 1:
        if (fenInfos->isVisible())
            fenInfos->SauvegardeInfos();
        emit fenInfos->SignalRafraichisDonnees();
        break;
    case 2:
        if (fenInfos->isVisible()) {
            fenInfos->SauvegardeInfos();
            fenInfos->hide();
        }
        break;
    default:
        break;
    }
}

nbk::ChaineN FenDicoPersoQt::ChoisisDocumentCible(int type, bool plusieursMots)
{
    if (!ctrl)
        return {};
    std::vector<std::pair<UniChaine, nbk::ChaineN>> const cibles = ctrl->DonneDocumentsCibles(type);
    if (cibles.empty())
        return {};
    if (cibles.size() == 1)
        return cibles.front().second;
    char const *message = type == 2 ? Tx::kAjouterRegleDans : plusieursMots ? Tx::kAjouterMotsDans : Tx::kAjouterMotDans;
    QString const texte = type != 2 && !plusieursMots ? Tx::Texte(message, Tx::kContexteSansPluriel) : Tx::Texte(message);
    DAlerteInfo const alerte(DAlerteInfo::kQuestion, UniChaine(texte), UniChaine(), UniChaine(Tx::Texte(Tx::kTitreAjoutDico)));
    DDialogueAvecMenu::Choix choix;
    for (auto const &[nom, id] : cibles)
        choix.emplace_back(nom, QVariant(QString(UniChaine(id))));
    QVariant const defaut(QString(UniChaine(ctrl->DonneDocumentCible(type, false))));
    DDialogueAvecMenu dialogue(400, choix, defaut, alerte, this, true,
                               DDialogue::kBoutonMaison1 | DDialogue::kBoutonMaison2, DDialogue::kBoutonMaison1,
                               DDialogue::kBoutonMaison2, UniChaine(Tx::Texte(Tx::kBoutonAjouter)),
                               UniChaine(Tx::Texte(Tx::kBoutonAnnuler)));
    DDialogue::eBoutons const reponse = dialogue.ExecuteDialogue();
    if (reponse == DDialogue::kBoutonMaison2 || reponse == DDialogue::kBoutonAucun)
        return {};
    QString const choisi = dialogue.DonneItemSelectionnay().toString();
    for (auto const &[nom, id] : cibles)
        if (QString(UniChaine(id)) == choisi)
            return id;
    return {};
}

nbk::ChaineN FenDicoPersoQt::ChoisisListeRegles()
{
    return ChoisisDocumentCible(2, false);
}

bool FenDicoPersoQt::AjouteMotsDuCorrecteur(nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> const &mots)
{
    if (!ctrl || mots.EstVide())
        return false;
    ctrl->AppliqueEtatsItems();
    nbk::ChaineN const cible = ChoisisDocumentCible(1, mots.Taille() > 1);
    if (cible.EstVide())
        return false;
    ctrl->AjouteMotsDuCorrecteur(cible, mots);
    return true;
}

bool FenDicoPersoQt::AjouteMotDuCorrecteur(UniChaine const &texte)
{
    if (!ctrl)
        return false;
    ctrl->AppliqueEtatsItems();
    nbk::ChaineN const cible = ChoisisDocumentCible(1, false);
    if (cible.EstVide())
        return false;
    ctrl->AjouteMot(cible, texte);
    return true;
}
