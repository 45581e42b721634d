// The application's side of the favourites: the controller made at the end of
// the start and released at shut-down, the hooks through which the module
// windows' favourites menu reaches it, and the alerts the user reads.

#include <QDialog>
#include <QFile>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/CrochetsFavoris.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/FavorisNuvaris.h"
#include "Quorvel/favourites-model/AnciensFavoris.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/favourites-model/DDialoguesListesFavoris.h"
#include "Quorvel/guides-favourites/FenFavoris.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"

namespace {

// A module window names its current favourite by the favourite's JSON text.
FavoriPtr FavoriDeTexte(UniChaine const &element)
{
    QByteArray const octets = QString(element).toUtf8();
    std::optional<nlohmann::json> const valeur =
        json_favoris::Lis(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
    return valeur ? CreeFavoriDepuisJson(nullptr, *valeur) : nullptr;
}

CrochetsFavoris CrochetsDuControleur()
{
    CrochetsFavoris crochets;
    crochets.ajouteListe = [](int langue, bool guides, QWidget *parent) {
        if (DonneCtrlFavoris() == nullptr)
            return false;
        DDialogueAjoutListeFavoris dialogue(static_cast<eLangue>(langue), guides, parent);
        return dialogue.exec() == QDialog::Accepted;
    };
    // The favourites window in the language of the window the command came
    // from.
    crochets.modifie = [](int langue) {
        if (!OuvreFenetreFavoris(static_cast<eLangue>(langue), 0))
            if (Appli *appli = Appli::Instance())
                appli->OuvreFavoris();
    };
    crochets.basculeTriAlphabetique = [] {
        if (Appli *appli = Appli::Instance())
            appli->BasculeTriAlphabetique();
    };
    crochets.estFavori = [](UniChaine const &element, int) {
        CtrlFavoris *ctrl = DonneCtrlFavoris();
        return ctrl != nullptr && ctrl->EstFavori(FavoriDeTexte(element));
    };
    crochets.listesDeLangue = [](int langue) {
        QStringList noms;
        if (CtrlFavoris *ctrl = DonneCtrlFavoris())
            for (CtrlFavoris::ListeFavorisPtr const &l : ctrl->DonneListes(static_cast<eLangue>(langue), 0))
                noms << QString(l->nom);
        return noms;
    };
    crochets.dansPlusieursListes = [](UniChaine const &element, int) {
        CtrlFavoris *ctrl = DonneCtrlFavoris();
        return ctrl != nullptr && ctrl->EstDansPlusieursListes(FavoriDeTexte(element));
    };
    crochets.triAlphabetique = [] {
        ReglagesQuorvel *reglages = ReglagesQuorvel::Instance();
        return reglages != nullptr && reglages->DonneTriAlphabetiqueFavoris();
    };
    return crochets;
}

} // namespace

void Appli::DemarreFavoris()
{
    if (ctrlFavoris)
        return;
    ctrlFavoris = CreeCtrlFavoris(contextePerso.get());
    InstalleCtrlFavoris(ctrlFavoris.get());
    Favoris::InstalleCrochets(CrochetsDuControleur());
    std::shared_ptr<synchro::FichierFavoris> const document = ctrlFavoris->DonneDocumentSynchronisable();
    // The favourites of versions 8 and 9, carried over once per language; the
    // file is written once more so that the account's copy hears of them.
    if (ImporteAnciensFavoris(*ctrlFavoris) && document)
        document->MetsDonnees(ctrlFavoris->DonneJson(), false);
    // Before the client starts: without an account or with the setting off
    // the file stays in the personal-files folder and nothing is sent.
    if (document) {
        gestionnaireFavoris = std::make_unique<synchro::GestionnaireFavorisNuvaris>(contextePerso.get(), document);
        InscrisGestionnaireSynchronise(synchro::GestionnaireFavorisNuvaris::kTypeNuvaris, gestionnaireFavoris.get());
    }
    if (ctrlFavoris->ChargementEchoue() && document) {
        // The user's file was not destroyed: say where it was kept.
        DAlerteInfo const alerte(
            DAlerteInfo::kAvertissement,
            FormateTexteQuorvel("Le fichier des favoris «\u00a0{1}\u00a0» n’a pu être lu. Il a été gardé sous «\u00a0{2}\u00a0».",
                                UniChaine(document->DonneChemin()), UniChaine(document->DonneCheminCopieIllisible())),
            UniChaine(), UniChaine());
        DAlerte(nullptr, alerte, DDialogue::kBoutonOk, DDialogue::kBoutonOk, DDialogue::kBoutonOk,
                [](DDialogue::eBoutons const &) {});
    }
}

void Appli::ArreteFavoris()
{
    if (!ctrlFavoris)
        return;
    // The client calls the manager from its thread: it stops first.
    if (gestionnaireFavoris && clientNuvaris != nullptr)
        TermineClientNuvaris();
    gestionnaireFavoris.reset();
    Favoris::InstalleCrochets({});
    if (DonneCtrlFavoris() == ctrlFavoris.get())
        InstalleCtrlFavoris(nullptr);
    ctrlFavoris.reset();
}

void Appli::BasculeTriAlphabetique()
{
    if (ReglagesQuorvel *reglages = ReglagesQuorvel::Instance())
        reglages->MetsTriAlphabetiqueFavoris(!reglages->DonneTriAlphabetiqueFavoris());
    RafraichisFavoris();
}

void Appli::SignaleErreurImportation(UniChaine const &fichier)
{
    DAlerteInfo const alerte(DAlerteInfo::kAvertissement,
                             FormateTexteQuorvel("Impossible d’importer le fichier « {1} ».", fichier),
                             UniChaine(), UniChaine());
    DAlerte(DonneFenetreParente(), alerte, DDialogue::kBoutonOk, DDialogue::kBoutonOk, DDialogue::kBoutonOk,
            [](DDialogue::eBoutons const &) {});
}
