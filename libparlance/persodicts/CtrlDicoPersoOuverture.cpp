// The controller's opening of the user's documents at start, the glossaries,
// the files of the earlier format, the creation of new dictionaries, reload
// and rebuild, and the names and records derived from an open dictionary.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/UUID.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/InfoDicoReseau.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPerso_p.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/types/FluxDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/prisms/RechercheDicoGlossaire.h"

using ctrldicoperso::Message;

// This body has no recovery function to offer, so the answer is a null value that a caller must
// test before calling it.
nbk::RecuperationForme LibparlanceAbs::DonneRecuperation()
{
    return nullptr;
}

// With no wording of its own for a language, the generic definition is the form itself, unchanged.
nbk::ChaineN LibparlanceAbs::DonneDefinitionGenerique(nbk::ChaineN const &forme)
{
    return forme;
}

// This body ignores both paths, writes nothing and answers false.
bool LibparlanceAbs::ConvertisDicoPersoPreQ8(ContextePerso const &, UniChemin const &, UniChemin const &)
{
    return false;
}

namespace {

constexpr char const *kCommentaireOuverture = "Message à l'ajout d'un dico perso";

// Message pointers are optional throughout the controller; going through here lets a caller pass
// null when it wants no explanation.
void Mets(UniChaine *message, UniChaine const &texte)
{
    if (message != nullptr)
        *message = texte;
}

// Both sides are normalised first, so two spellings of a path that differ only in their separators
// count as the same document.
bool MemeChemin(UniChemin const &a, UniChemin const &b)
{
    return a.NormaliseSeparateurs() == b.NormaliseSeparateurs();
}

// Sets a flag for one call and clears it again, exceptions included.
class StDrapeau {
public:
    // The initialiser of avant runs before the body, so it holds the value the flag had before
    // this object changed it.
    StDrapeau(bool &drapeau, bool valeur) : drapeau(drapeau), avant(drapeau) { drapeau = valeur; }
    StDrapeau(StDrapeau const &) = delete;
    StDrapeau &operator=(StDrapeau const &) = delete;
    // Puts back the earlier value rather than false, so that nested uses on the same flag unwind
    // correctly.
    ~StDrapeau() { drapeau = avant; }

private:
    // Held by reference: the flag must outlive this object.
    bool &drapeau;
    bool avant;
};

} // namespace

// ---- Documents to load ----

std::vector<DicoPrefUtilisateur> CtrlDicoPerso::DonneListeDicos(UniChaine const &serialise) const
{
    std::vector<DicoPrefUtilisateur> dicos;
    // Alert lists share the serialised preference with the dictionaries but are not opened here,
    // so they are filtered out.
    for (DicoPrefUtilisateur &document : DicoPrefUtilisateur::DonneDicosPrefUtilisateur(contexte, serialise))
        if (!document.estListeAlertes)
            dicos.push_back(std::move(document));
    return dicos;
}

// Appends to documentsACharger without emptying it: first the saved documents in their order, then
// the network dictionaries that are not there yet.
void CtrlDicoPerso::InitialiseListeDocumentsACharger()
{
    PrefsLingPub const &prefs = contexte.DonnePrefs();
    for (DicoPrefUtilisateur &document : DonneListeDicos(prefs.DonneChaineDicoPersoAChargerSerialisay()))
        documentsACharger.push_back(std::move(document));
    for (InfoDicoReseau const &reseau : prefs.DonneDicosPersoReseau()) {
        // Only the answer of the look-up matters; trouve is a required output that is then
        // dropped. The look-up runs on the growing list, so it also sees network entries added by
        // earlier turns.
        DicoPrefUtilisateur trouve;
        if (!DicoPrefUtilisateur::DonneDicoPrefUtilisateur(documentsACharger, reseau, trouve))
            documentsACharger.emplace_back(contexte, reseau);
    }
}

// Opens each listed document and each glossary found on disk. One failure does not stop the
// others: its reason is added to message, and the answer is true only when no failure was
// reported.
bool CtrlDicoPerso::OuvreDictionnairesPersonnels(UniChaine &message)
{
    PrefsLingPub &prefs = contexte.DonnePrefs();
    prefs.SynchroniserPreferencesDicosPersoReseau();
    // The loop runs on a copy because the glossaries found below join this run only, and because
    // _AjouteGlossaire can append to documentsACharger, which would invalidate a loop over it.
    std::vector<DicoPrefUtilisateur> copie = documentsACharger;
    for (UniChemin const &chemin : contexte.DonnePrefsPrivees().DonneCheminsGlossaires()) {
        DicoPrefUtilisateur const glossaire = DicoPrefUtilisateur::DonneGlossairePrefUtilisateur(chemin);
        // A glossary path whose file is gone is passed over silently and does not count as a
        // failure.
        if (!RoutinesFichier::FichierExiste(glossaire.chemin))
            continue;
        // The search covers the glossaries already added in this loop too, so a path listed twice
        // is opened once.
        bool const connu = std::any_of(copie.begin(), copie.end(), [&glossaire](DicoPrefUtilisateur const &d) {
            return MemeChemin(d.chemin, glossaire.chemin);
        });
        if (!connu)
            copie.emplace_back(contexte, glossaire.chemin);
    }

    bool toutOuvert = true;
    rdico::GestionnaireRechercheDico &gestionnaire = contexte.DonneGestionnaireRechercheDico();
    for (DicoPrefUtilisateur const &document : copie) {
        nbk::ChaineN ident;
        UniChaine raison;
        // A network dictionary without a local file gets an empty one first, so that the ordinary
        // opening below has something to read. Its message is dropped: if creation fails, the
        // opening below fails in turn and gives its own reason.
        if (document.estReseau && !document.estPresent && !RoutinesFichier::FichierExiste(document.chemin)) {
            UniChaine brouillon;
            CreeDicoPersoVide(document.chemin, document.nom, brouillon);
        }
        // What the user marked read only, a file this user cannot write and
        // a read-only opening are opened without writing a byte.
        bool const protege = ouvertureEnLectureSeule || (RoutinesFichier::FichierExiste(document.chemin) &&
                                                         !RoutinesFichier::PeutEcrire(document.chemin));
        // The two causes are kept apart because they are stored apart below. A writable file that
        // the user marked read only gives protege false and sansEcrire true; a file that does not
        // exist is not protected by the write test.
        bool const sansEcrire = protege || document.DonneEstLectureSeule();
        bool ouvert = false;
        // A folder is refused before any opening is tried, with a message that names its last
        // component.
        if (RoutinesFichier::EstDossier(document.chemin, false)) {
            raison = Message(contexte, "Fichier non reconnu\u00A0: «\u00A0{1}\u00A0»", kCommentaireOuverture,
                             document.chemin.DonneDernierComposantCheminSaufExtension());
        } else {
            // The object needs a name: an unnamed temporary would restore the flag at the end of
            // its own statement, before the opening. As it is, the flag covers this one call and
            // is back before the next document.
            StDrapeau const drapeau(ouvrirSansEcrire, sansEcrire);
            ouvert = AjouteDicoPersoExistant(document.chemin, &ident, &raison);
        }
        if (ouvert) {
            bool const actif = document.DonneEstActif();
            // The state is touched only when it differs from the preference, which spares a
            // needless new analysis. Switching on asks for kReanalyseTout, switching off only for
            // kExamineEntrees.
            if (gestionnaire.Existe(ident) && gestionnaire.EstActif(ident) != actif) {
                gestionnaire.MetsEstActif(ident, actif);
                MetsEtatDico(ident, actif ? kReanalyseTout : kExamineEntrees);
            }
            // A document without such a record, for which the look-up answers null, skips these
            // settings and still counts as opened.
            if (_typInfoDicoPerso *info = InfoDicoPersoPourNo(ident)) {
                info->lectureSeule = document.DonneEstLectureSeule();
                info->premierAffichage = document.DonneEstPremierAffichage();
                // The user's own read-only mark can be taken back later.
                info->fichierProtege = protege;
                // Either cause is enough to make the store read only, so this must follow the two
                // assignments it combines.
                info->dico->MetsLectureSeule(info->lectureSeule || info->fichierProtege);
            }
            continue;
        }
        // A network dictionary not created yet is no fault of the user's.
        if (document.EstDicoReseauSelonReseauIni(contexte) && !document.estPresent)
            continue;
        toutOuvert = false;
        // Text already in message is kept, and the line break goes only between two reasons, never
        // in front of the first.
        if (!message.EstVide())
            message += UniChaine(u"\n");
        message += Message(contexte, "Le dictionnaire «\u00A0{1}\u00A0» n’a pas pu être ouvert\u00A0: {2}",
                           "Message à l'ouverture des dicos perso au démarrage", document.chemin, raison);
    }

    // Stays false for a read-only opening. Otherwise the preference is enough, or a single network
    // dictionary that is not marked read only and whose file can be written: with the preference
    // off and one such dictionary, the result is true.
    bool permet = false;
    if (!ouvertureEnLectureSeule) {
        permet = prefs.OnPermetCreationEtAjoutDeDicoPerso();
        for (DicoPrefUtilisateur const &document : copie)
            permet = permet || (document.estReseau && !document.DonneEstLectureSeule() &&
                                RoutinesFichier::PeutEcrire(document.chemin));
    }
    prefs.MetsPermetAjoutDicoPers(permet);
    // Comes after the permission is set, so that whatever reacts to the signal reads the new
    // value.
    SignaleChangementDicos();
    return toutOuvert;
}

// With creer, an existing file is opened if possible and a new dictionary is made otherwise.
// Without it, a dictionary already open is a success, and nothing is created.
bool CtrlDicoPerso::OuvreDicoPersoDefaut(nbk::ChaineN &identifiant, UniChaine &message, UniChemin const &chemin,
                                         UniChaine const &nom, bool creer)
{
    bool const dossier = RoutinesFichier::EstDossier(chemin, false);
    if (creer) {
        if (!dossier && AjouteDicoPersoExistant(chemin, &identifiant, &message))
            return true;
        // The reason of the failed opening is dropped, since creation now decides the outcome. A
        // file that exists but could not be opened is not overwritten: AjouteNouveauDicoPerso
        // refuses a path already taken.
        message = UniChaine();
        return AjouteNouveauDicoPerso(chemin, nom, &identifiant, &message, true, CreationAvecArchive);
    }
    if (DicoPersoEstOuvert(chemin, &identifiant, &message))
        return true;
    // A folder names no dictionary to open; only creation can make use of one, by choosing a file
    // name inside it.
    if (dossier)
        return false;
    return AjouteDicoPersoExistant(chemin, &identifiant, &message);
}

UniChaine CtrlDicoPerso::DonneNomDicoDefaut() const
{
    return Message(contexte, "Mes mots", "Nom du dictionnaire personnel par défaut");
}

// ---- Glossaries ----

bool CtrlDicoPerso::EstFichierGlossaire(UniChemin const &chemin)
{
    // The header reader needs a place for the language; only its success counts here.
    eLangue langue{};
    return rdico::LisEnteteGlossaire(chemin, langue);
}

// Header, language module and glossary support are checked first, and a failure there leaves
// message untouched. Later failures, from loading onwards, fill it.
bool CtrlDicoPerso::_AjouteGlossaire(UniChemin const &chemin, nbk::ChaineN *identifiant, UniChaine *message)
{
    eLangue langue{};
    if (!rdico::LisEnteteGlossaire(chemin, langue))
        return false;
    LibparlanceAbs *module = DonneModuleDeLangue(langue);
    if (module == nullptr)
        return false;
    // The support is owned here until it is handed over to the new reader.
    std::unique_ptr<rdico::RechercheDicoGlossairePourLangue> support = module->DonneRechercheGlossairePourLangue();
    if (!support)
        return false;
    std::unique_ptr<rdico::RechercheDicoGlossaire> glossaire;
    try {
        glossaire = std::make_unique<rdico::RechercheDicoGlossaire>(contexte, chemin, std::move(support));
        glossaire->Charge();
    } catch (nbk::exceptions::Exception const &e) {
        // The library's own exceptions carry a full text worth showing; other standard ones get
        // the general sentence below.
        Mets(message, e.MessageComplet());
        return false;
    } catch (std::exception const &) {
        Mets(message, Message(contexte, "Impossible d’ouvrir le glossaire.", kCommentaireOuverture));
        return false;
    }
    nbk::ChaineN const ident = glossaire->Ident();
    // Without an identifier nothing could name it again.
    if (ident.EstVide()) {
        Mets(message, Message(contexte, "Impossible d’ouvrir le glossaire.", kCommentaireOuverture));
        return false;
    }
    // Set before the duplicate test, so a caller refused because the glossary is already open
    // still learns which one it is.
    if (identifiant != nullptr)
        *identifiant = ident;
    // The open one stays as it is, with its records; only the new reader goes.
    if (EstIdentGlossaire(ident)) {
        Mets(message, Message(contexte, "Glossaire déjà ouvert.", kCommentaireOuverture));
        return false;
    }
    rdico::GestionnaireRechercheDico &gestionnaire = contexte.DonneGestionnaireRechercheDico();
    gestionnaireInscrit = &gestionnaire;
    // The manager receives a bare pointer while ownership goes to glossairesOuverts. The moves
    // below transfer the unique_ptr, not the object, so the address stays the same.
    gestionnaire.AjoutGlossaire(glossaire.get());
    _typInfoGlossaire info;
    info.glossaire = std::move(glossaire);
    glossairesOuverts.emplace_back(ident, std::move(info));
    MetsEtatDico(ident, kReanalyseTout);
    // Compared by identifier, so that opening a listed glossary again does not list it twice.
    bool const connu = std::any_of(documentsACharger.begin(), documentsACharger.end(),
                                   [&ident](DicoPrefUtilisateur const &d) { return d.identifiant == ident; });
    // DonneObjPref looks the glossary up among the open ones and asks the manager whether it is
    // active, so this must follow both registrations.
    if (!connu)
        documentsACharger.push_back(DonneObjPref(ident, false));
    return true;
}

// Joins the name and its complement, as in "A - B"; the text is empty when the identifier is not
// that of an open glossary.
UniChaine CtrlDicoPerso::DonneNomAffichableGlossaire(nbk::ChaineN const &identifiant) const
{
    rdico::RechercheDicoGlossaire const *glossaire = GlossairePourNo(identifiant);
    if (glossaire == nullptr)
        return UniChaine();
    return UniChaine(std::u16string(glossaire->DonneNom().Prete()) + u" - " +
                     std::u16string(glossaire->DonneComplementNom().Prete()));
}

// ---- The earlier format ----

bool CtrlDicoPerso::SembleEtreDicoPersoPreQ8(UniChemin const &chemin)
{
    // A missing file needs no test of its own: the read below fails on it, as on any file shorter
    // than 56 bytes.
    std::ifstream entree(to_string(chemin), std::ios::binary);
    unsigned char octets[56] = {};
    if (!entree.read(reinterpret_cast<char *>(octets), sizeof octets))
        return false;
    // Assembled byte by byte as little-endian, so the result does not depend on the machine: 01 00
    // 02 00 at offset 8 gives 0x20001, which is accepted. Each byte is widened before its shift to
    // keep the arithmetic unsigned.
    uint32_t const mot = uint32_t(octets[8]) | uint32_t(octets[9]) << 8 | uint32_t(octets[10]) << 16 |
                         uint32_t(octets[11]) << 24;
    return mot == 0x10001 || mot == 0x20001 || mot == 0x30001;
}

bool CtrlDicoPerso::ConvertisDico(UniChemin const &source, UniChemin const &destination) const
{
    if (!SembleEtreDicoPersoPreQ8(source))
        return false;
    // The French module is asked whatever the source holds. Without it the answer is false before
    // any file is touched.
    LibparlanceAbs *module = DonneModuleDeLangue(eLangue::Francais);
    if (module == nullptr)
        return false;
    // A converted file already there is kept, so that a failed conversion
    // loses nothing.
    if (RoutinesFichier::FichierExiste(destination))
        RoutinesFichier::CopieFichier(destination, UniChemin(UniChaine(destination.Texte() + u".bak")));
    module->ConvertisDicoPersoPreQ8(contexte, source, destination);
    return RoutinesFichier::FichierExiste(destination);
}

// ---- Identifiers and names ----

nbk::ChaineN CtrlDicoPerso::IdentDicoPourChemin(UniChemin const &chemin) const
{
    nbk::ChaineN ident;
    if (!rdico::RechercheDicoPerso::IdentDicoPourChemin(contexte, chemin, &ident))
        return nbk::ChaineN();
    return ident;
}

nbk::ChaineN CtrlDicoPerso::IdentDicoPourFlux(rdico::FluxDicoPerso const &flux, nbk::ChaineN * /*inutilise*/) const
{
    nbk::ChaineN ident;
    if (!rdico::RechercheDicoPerso::IdentDicoPourFlux(contexte, flux, &ident))
        return nbk::ChaineN();
    return ident;
}

// An empty identifier is drawn here and handed back through the reference, so the caller can give
// the dictionary the same one as its file. The name drops the hyphens: "12ab-34cd" gives
// "12ab34cd" with the extension "atq".
UniChemin CtrlDicoPerso::DonneNomFichierAleatoire(nbk::ChaineN &identifiant)
{
    if (identifiant.EstVide())
        identifiant = nbk::UUID::UUID1().Chaine();
    std::u16string nom(identifiant.Prete());
    std::erase(nom, u'-');
    return UniChemin(UniChaine(nom)).DonneChaineEnAjoutantExtension(UniChaine(u"atq"));
}

UniChemin CtrlDicoPerso::DonneNomFichierAleatoire(UniChemin const &chemin) const
{
    // A file whose identifier cannot be read gives an empty one, and the call below then draws a
    // new name; otherwise the same dictionary gives the same name each time.
    nbk::ChaineN ident = IdentDicoPourChemin(chemin);
    return DonneNomFichierAleatoire(ident);
}

// Builds the preference record of an open dictionary or glossary. For anything else the record
// goes back with its identifier and path unfilled, which is how a caller can tell.
DicoPrefUtilisateur CtrlDicoPerso::DonneObjPref(nbk::ChaineN const &identifiant, bool estReseau) const
{
    DicoPrefUtilisateur pref;
    pref.estActif = contexte.DonneGestionnaireRechercheDico().EstActif(identifiant);
    pref.estPremierAffichage = AInfoAttributDicoPerso(identifiant, AttributPremierAffichage);
    if (rdico::RechercheDicoPerso const *dico = RechercheDicoPersoPourNo(identifiant)) {
        pref.chemin = dico->CheminDicoPerso();
        pref.nom = AttributChainePourDicoPerso(identifiant, AttributNom);
    } else if (GlossairePourNo(identifiant) != nullptr) {
        pref.chemin = GlossairePourNo(identifiant)->DonneChemin();
        pref.estGlossaire = true;
        pref.nom = DonneNomAffichableGlossaire(identifiant);
    } else {
        return pref;
    }
    pref.identifiant = identifiant;
    pref.estReseau = estReseau;
    pref.estPresent = true;
    return pref;
}

// ---- Creation ----

std::unique_ptr<rdico::RechercheDicoPerso> CtrlDicoPerso::_NouveauStore() const
{
    auto dico = std::make_unique<rdico::RechercheDicoPerso>(contexte, DonneCreationDicoPerso());
    // Set before the store is created or opened, so that the bridge hears of its very first save.
    // The pointer is not owned by the store.
    dico->MetsDelegue(pont.get());
    return dico;
}

bool CtrlDicoPerso::AjouteNouveauDicoPerso(UniChemin const &cheminDonne, UniChaine const &nom,
                                           nbk::ChaineN *identifiant, UniChaine *message, bool enregistrer,
                                           eFormatCreationDico format)
{
    UniChemin chemin = cheminDonne;
    // Stays empty unless a folder was given, and the store then draws its own. For a folder, the
    // file name and the identifier come from the same value.
    nbk::ChaineN ident;
    if (RoutinesFichier::EstDossier(chemin, false)) {
        chemin = chemin.DonneChaineEnAjoutantComposantChemin(DonneNomFichierAleatoire(ident));
    } else if (DicoPersoEstOuvert(chemin, nullptr)) {
        // Being open is tested before being on disk, because an open dictionary usually has a file
        // too and would otherwise get the less exact message.
        Mets(message, UniChaine(nom.Texte() + Message(contexte, " est déjà ouvert.", kCommentaireOuverture).Texte()));
        return false;
    } else if (RoutinesFichier::FichierExiste(chemin)) {
        Mets(message, UniChaine(nom.Texte() + Message(contexte, " existe déjà.", kCommentaireOuverture).Texte()));
        return false;
    }
    std::unique_ptr<rdico::RechercheDicoPerso> dico = _NouveauStore();
    // An empty path means no archive. With one, "mots.atq" is paired with "mots.xml".
    UniChemin const archive = format == CreationAvecArchive ? ctrldicoperso::ArchivePour(chemin) : UniChemin();
    nbk::ChaineN raison;
    if (!dico->Nouveau(chemin, archive, nbk::ChaineN(std::u16string_view(nom.Texte())), &raison, ident,
                       enregistrer)) {
        Mets(message, UniChaine(raison.Prete()));
        return false;
    }
    // Read before the move below, after which dico is null.
    if (identifiant != nullptr)
        *identifiant = dico->Ident();
    // Only a store whose creation succeeded joins the open ones; on failure it is destroyed on
    // return.
    _RejointOuverts(std::move(dico));
    return true;
}

// On streams there is no path to test for a folder, an open dictionary or an existing file, so
// creation starts at once.
bool CtrlDicoPerso::AjouteNouveauDicoPerso(rdico::FluxDicoPerso const &flux, UniChaine const &nom,
                                           nbk::ChaineN *identifiant, UniChaine *message)
{
    std::unique_ptr<rdico::RechercheDicoPerso> dico = _NouveauStore();
    nbk::ChaineN raison;
    if (!dico->Nouveau(flux, nbk::ChaineN(std::u16string_view(nom.Texte())), &raison)) {
        Mets(message, UniChaine(raison.Prete()));
        return false;
    }
    if (identifiant != nullptr)
        *identifiant = dico->Ident();
    _RejointOuverts(std::move(dico));
    return true;
}

// Makes an empty dictionary on disk without leaving it open: it is created, saved with no entries,
// then closed, and the answer is that of the save.
bool CtrlDicoPerso::CreeDicoPersoVide(UniChemin const &chemin, UniChaine const &nom, UniChaine &message)
{
    if (!contexte.DonnePrefs().OnPermetCreationEtAjoutDeDicoPerso())
        return false;
    nbk::ChaineN ident;
    if (!AjouteNouveauDicoPerso(chemin, nom, &ident, &message, true, CreationAvecArchive))
        return false;
    bool enregistre = false;
    nbk::ChaineN raison;
    if (rdico::RechercheDicoPerso *dico = RechercheDicoPersoPourNo(ident))
        enregistre = dico->EnregistrerMots(rdico::ListeEntreesDicoPerso(), &raison);
    message = UniChaine(raison.Prete());
    // Closed whether or not the save succeeded, so that OuvreDictionnairesPersonnels can open the
    // file afterwards with the settings of its document.
    SupprimeDico(ident, false);
    return enregistre;
}

bool CtrlDicoPerso::CreeCopieVideDicoPerso(rdico::FluxDicoPerso const &source,
                                           rdico::FluxDicoPerso const &destination) const
{
    rdico::RechercheDicoPerso brouillon(contexte, DonneCreationDicoPerso());
    nbk::ChaineN raison;
    // Recovery is allowed, so a damaged source can be rebuilt from its archive, and no new
    // identifier is asked for, so the copy keeps that of the source.
    if (!brouillon.Ouvre(source, &raison, true, false))
        return false;
    // The returned store is only tested for null and destroyed at once; what remains is what it
    // wrote to the destination.
    return rdico::RechercheDicoPerso::CreeCopieVideDicoPerso(contexte, brouillon, destination) != nullptr;
}

// ---- Reload and rebuild ----

void CtrlDicoPerso::RechargerLeDicoPerso(nbk::ChaineN const &identifiantDonne)
{
    // A copy, because the caller's reference may point into the very dictionary that the loop
    // destroys.
    nbk::ChaineN const identifiant = identifiantDonne;
    // Repeated until nothing more is removed under this identifier, so that no open instance hides
    // the reopened one.
    while (SupprimeDico(identifiant, false)) {
    }
    UniChaine brouillon;
    // Runs the whole opening over the listed documents, not this one alone; its messages are
    // dropped.
    OuvreDictionnairesPersonnels(brouillon);
}

bool CtrlDicoPerso::ReconstruireDico(nbk::ChaineN const &identifiant, UniChaine *message)
{
    rdico::RechercheDicoPerso *dico = RechercheDicoPersoPourNo(identifiant);
    if (dico == nullptr)
        return false;
    nbk::ChaineN raison;
    bool const reussi = dico->Reconstruire(&raison);
    // Set on success too, since the rebuild can leave an explanation even when it succeeds.
    Mets(message, UniChaine(raison.Prete()));
    return reussi;
}
