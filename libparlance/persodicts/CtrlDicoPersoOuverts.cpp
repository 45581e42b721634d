// The controller's open dictionaries: the two lists (personal dictionaries and
// glossaries, in the order they were opened), their look-ups by identifier and
// by path, and the opening and closing of personal dictionaries of the current
// format. Every change of the open set is recorded as a state change, so that
// the corrector analyses again what it concerns.

#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include <QLoggingCategory>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPerso_p.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/types/FluxDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/engine/ServicesExternes.h"
#include "libparlance/personal/DelegueDonneesInfosPersonnelles.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/prisms/RechercheDicoGlossaire.h"

namespace {

// QtWarningMsg is the lowest level switched on by default: debug and info messages sent to this
// category stay silent unless logging rules enable them.
Q_LOGGING_CATEGORY(lcDicoPersoOuverts, "quorvel.parlance.dicoperso", QtWarningMsg)

UniChaine MessageOuverts(ContextePerso const &contexte, char const *texte, char const *commentaire,
                         UniChaine const &valeur = UniChaine())
{
    return ctrldicoperso::Message(contexte, texte, commentaire, valeur);
}

UniChaine DejaChargeOuverts(ContextePerso const &contexte, UniChaine const &nom)
{
    return MessageOuverts(contexte, "Ce dictionnaire est déjà chargé\u00A0: «\u00A0{1}\u00A0»",
                          "Message à l'ajout d'un dico perso déjà ouvert", nom);
}

// A null message means that the caller wants no text, so the openers below can report without
// testing the pointer themselves.
void MetsMessageOuverts(UniChaine *message, UniChaine const &texte)
{
    if (message != nullptr)
        *message = texte;
}

// The journal and, through the host, the user hear that a deleted
// dictionary's file could not go to the trash and was kept.
void SignaleFichierGardeOuverts(ContextePerso const &contexte, UniChemin const &fichier)
{
    UniChaine const message = MessageOuverts(
        contexte,
        "Le fichier «\u00A0{1}\u00A0» n’a pas pu être mis à la corbeille, qui n’a pas pu être créée\u00A0: il est "
        "conservé à sa place.",
        "Message à la suppression d'un dico perso sans corbeille", fichier);
    // The journal gets the text whether or not a host is there; noquote keeps QDebug from putting
    // quotation marks around it and escaping it.
    qCWarning(lcDicoPersoOuverts).noquote() << QString(message);
    if (libparlance::ServicesExternes *services = libparlance::DonneServicesExternes())
        services->AlerteParDeleguay(DAlerteInfo(DAlerteInfo::kAvertissement, message, UniChaine(), UniChaine()));
}

// Gives both the opening and the deletion of a dictionary the same archive path, so that the
// archive searched at recovery is the one sent to the trash.
UniChemin ArchivePourOuverts(UniChemin const &chemin)
{
    return ctrldicoperso::ArchivePour(chemin);
}

// The first four bytes of a file are the store's magic number.
bool MagieFichierOuverts(UniChemin const &chemin)
{
    std::ifstream entree(to_string(chemin), std::ios::binary);
    unsigned char magie[4] = {};
    // A missing or unreadable file and one shorter than four bytes all fail this read and count as
    // not being a store.
    if (!entree.read(reinterpret_cast<char *>(magie), 4))
        return false;
    return rdico::RechercheDicoPerso::EstNumeroMagiqueValide(magie, 4);
}

// The same on the binary stream, rewound before and after.
bool MagieFluxOuverts(rdico::FluxDicoPerso const &flux)
{
    if (!flux.entreeBinaire)
        return false;
    // Earlier reads may have left the stream anywhere; without this the four bytes would be taken
    // from the middle of the data.
    flux.entreeBinaire->PositionneAuDebut();
    unsigned char magie[4] = {};
    bool const bon = flux.entreeBinaire->Donne(4, magie) == 4 &&
                     rdico::RechercheDicoPerso::EstNumeroMagiqueValide(magie, 4);
    // Done on failure too, so that whoever reads the stream next starts at its first byte. The
    // flux is const, but its stream's position is shared and does move.
    flux.entreeBinaire->PositionneAuDebut();
    return bon;
}

} // namespace

namespace ctrldicoperso {

// Localises the text, then replaces {1} and {2} by the values while copying it byte by byte.
// Scanning bytes is sound because the text is handled as UTF-8, where '{', '}' and digits never
// occur inside a longer character.
UniChaine Message(ContextePerso const &contexte, char const *texte, char const *commentaire,
                  UniChaine const &valeur1, UniChaine const &valeur2)
{
    std::string const modele = Localiser(contexte, ChaineLocalisable(texte, commentaire, "Ling"));
    // One pass, so that an argument holding "{2}" is not filled in turn.
    std::string const valeurs[2] = {to_string(valeur1), to_string(valeur2)};
    std::string resultat;
    for (std::size_t i = 0; i < modele.size(); ++i) {
        // The size test keeps modele[i + 2] in range. With "a{1}b" and the value "x", i = 1
        // matches, valeurs[0] is appended, i becomes 3 and the loop moves on to 'b', giving "axb".
        // Anything else, such as "{3}" or a final "{1", is copied as it stands.
        if (modele[i] == '{' && i + 2 < modele.size() && modele[i + 2] == '}' &&
            (modele[i + 1] == '1' || modele[i + 1] == '2')) {
            resultat += valeurs[modele[i + 1] - '1'];
            i += 2;
        } else {
            resultat += modele[i];
        }
    }
    return UniChaine(resultat, UniChaine::kCodageUTF8);
}

// Same folder and base name with the extension replaced: "perso.abc" has its archive in
// "perso.xml".
UniChemin ArchivePour(UniChemin const &chemin)
{
    return chemin.DonneChaineEnEnlevantExtension().DonneChaineEnAjoutantExtension(UniChaine(u"xml"));
}

} // namespace ctrldicoperso

// ---- Look-ups ----

bool CtrlDicoPerso::EstIdentDicoPerso(nbk::ChaineN const &identifiant) const
{
    return RechercheDicoPersoPourNo(identifiant) != nullptr;
}

bool CtrlDicoPerso::EstIdentGlossaire(nbk::ChaineN const &identifiant) const
{
    return GlossairePourNo(identifiant) != nullptr;
}

// Linear search in opening order; the first match wins. The pointer leads into the list's own
// entry, so it must not be kept across an opening or a closing.
CtrlDicoPerso::_typInfoDicoPerso *CtrlDicoPerso::InfoDicoPersoPourNo(nbk::ChaineN const &identifiant)
{
    for (auto &[ident, info] : dicosOuverts)
        if (ident == identifiant)
            return &info;
    return nullptr;
}

CtrlDicoPerso::_typInfoDicoPerso const *CtrlDicoPerso::InfoDicoPersoPourNo(nbk::ChaineN const &identifiant) const
{
    // The cast only serves to reuse the search above, which modifies nothing; the result becomes
    // const again on return.
    return const_cast<CtrlDicoPerso *>(this)->InfoDicoPersoPourNo(identifiant);
}

// The store still belongs to the open list: the pointer dies when SupprimeDico or
// FermeTousLesDicos drops the entry. Null when the identifier is not that of a personal
// dictionary, glossaries included.
rdico::RechercheDicoPerso *CtrlDicoPerso::RechercheDicoPersoPourNo(nbk::ChaineN const &identifiant) const
{
    _typInfoDicoPerso const *info = InfoDicoPersoPourNo(identifiant);
    return info != nullptr ? info->dico.get() : nullptr;
}

rdico::RechercheDicoGlossaire *CtrlDicoPerso::GlossairePourNo(nbk::ChaineN const &identifiant) const
{
    for (auto const &[ident, info] : glossairesOuverts)
        if (ident == identifiant)
            return info.glossaire.get();
    return nullptr;
}

rdico::RechercheDicoPerso *CtrlDicoPerso::DicoPersoOuvert(nbk::ChaineN const &identifiant) const
{
    return identifiant.EstVide() ? nullptr : RechercheDicoPersoPourNo(identifiant);
}

// Replaces what the list held: personal dictionaries first, then glossaries, each group in its
// opening order. The two DicoPersoEstOuvert tests rest on it and so cover both kinds.
void CtrlDicoPerso::ListeDicosPersosOuverts(nbk::ListeC<nbk::ChaineN> &liste) const
{
    liste.Vide();
    for (auto const &entree : dicosOuverts)
        liste.Ajoute(entree.first);
    for (auto const &entree : glossairesOuverts)
        liste.Ajoute(entree.first);
}

// Personal dictionaries only; glossaries have no entry here, unlike in ListeDicosPersosOuverts.
std::vector<rdico::InfoFluxDicoPerso> CtrlDicoPerso::InfosFluxDicosPersosOuverts() const
{
    std::vector<rdico::InfoFluxDicoPerso> infos;
    for (auto const &[ident, info] : dicosOuverts)
        if (info.dico)
            infos.push_back(rdico::InfoFluxDicoPerso{ident, info.dico->PreteFluxDicoPerso()});
    return infos;
}

bool CtrlDicoPerso::DicoPersoEstOuvert(nbk::ChaineN const &identifiant, UniChaine *message) const
{
    nbk::ListeC<nbk::ChaineN> ouverts;
    ListeDicosPersosOuverts(ouverts);
    // When the identifier is not open, message keeps whatever it held. When it is, the text quotes
    // the identifier itself, whereas the test by path quotes the dictionary's name.
    if (!ouverts.Contient(identifiant))
        return false;
    MetsMessageOuverts(message, DejaChargeOuverts(contexte, UniChaine(identifiant.Prete())));
    return true;
}

bool CtrlDicoPerso::DicoPersoEstOuvert(UniChemin const &chemin, nbk::ChaineN *identifiant) const
{
    return DicoPersoEstOuvert(chemin, identifiant, nullptr);
}

bool CtrlDicoPerso::DicoPersoEstOuvert(UniChemin const &chemin, nbk::ChaineN *identifiant, UniChaine *message) const
{
    // Paths are compared after their separators are normalised on both sides (CheminPourDicoPerso
    // does it for the open ones); otherwise two spellings of one path could pass for two files.
    UniChemin const cherche = chemin.NormaliseSeparateurs();
    nbk::ListeC<nbk::ChaineN> ouverts;
    ListeDicosPersosOuverts(ouverts);
    for (nbk::ChaineN const &ident : ouverts) {
        if (!(CheminPourDicoPerso(ident) == cherche))
            continue;
        // Written only on a match, so the caller learns which open dictionary already uses the
        // path.
        if (identifiant != nullptr)
            *identifiant = ident;
        MetsMessageOuverts(message, DejaChargeOuverts(contexte, AttributChainePourDicoPerso(ident, AttributNom)));
        return true;
    }
    return false;
}

// For comparisons between open dictionaries: separators normalised, and an empty path when the
// identifier is not open. CheminPourIdentDico differs on both points.
UniChemin CtrlDicoPerso::CheminPourDicoPerso(nbk::ChaineN const &identifiant) const
{
    if (rdico::RechercheDicoPerso const *dico = RechercheDicoPersoPourNo(identifiant))
        return dico->CheminDicoPerso().NormaliseSeparateurs();
    if (rdico::RechercheDicoGlossaire const *glossaire = GlossairePourNo(identifiant))
        return glossaire->DonneChemin().NormaliseSeparateurs();
    return UniChemin();
}

// An open dictionary gives its path exactly as the store or glossary holds it. One that is not
// open can still be found among documentsACharger, this time normalised; an empty path means that
// neither knows the identifier.
UniChemin CtrlDicoPerso::CheminPourIdentDico(nbk::ChaineN const &identifiant) const
{
    if (rdico::RechercheDicoPerso const *dico = RechercheDicoPersoPourNo(identifiant))
        return dico->CheminDicoPerso();
    if (rdico::RechercheDicoGlossaire const *glossaire = GlossairePourNo(identifiant))
        return glossaire->DonneChemin();
    for (DicoPrefUtilisateur const &document : documentsACharger)
        if (document.identifiant == identifiant)
            return document.chemin.NormaliseSeparateurs();
    return UniChemin();
}

// ---- Joining and leaving the open set ----

void CtrlDicoPerso::_RejointOuverts(std::unique_ptr<rdico::RechercheDicoPerso> dico)
{
    rdico::GestionnaireRechercheDico &gestionnaire = contexte.DonneGestionnaireRechercheDico();
    // Remembered so that closing takes the store out of the very manager it was added to.
    gestionnaireInscrit = &gestionnaire;
    // Copied while dico still owns the store; after the move below, dico is null.
    nbk::ChaineN const ident = dico->Ident();
    dico->MetsDelegue(pont.get());
    // The manager is given the bare address. Moving the unique_ptr into the list leaves the store
    // where it is, so that address stays right until the entry is erased.
    gestionnaire.AjoutDictionnairePersonnel(dico.get());
    _typInfoDicoPerso info;
    info.dico = std::move(dico);
    dicosOuverts.emplace_back(ident, std::move(info));
    SignaleChangementDicos();
}

// Opens a file of the current format, with no check that it is already open;
// AjouteDicoPersoExistant makes that check first. False with message untouched means that the
// magic number did not fit, false with message rewritten that the opening failed.
bool CtrlDicoPerso::AjouteDicoPersoExistantQ8(UniChemin const &chemin, nbk::ChaineN *identifiant, UniChaine *message)
{
    if (!MagieFichierOuverts(chemin))
        return false;
    auto dico = std::make_unique<rdico::RechercheDicoPerso>(contexte, DonneCreationDicoPerso());
    dico->MetsFournisseurDicoParent(&contexte.DonneGestionnaireRechercheDico());
    // A store that must not write is read only before it reads anything: the
    // check of its word states and the recovery from its archive would
    // otherwise rewrite the file.
    bool const sansEcrire = ouvrirSansEcrire;
    if (sansEcrire)
        dico->MetsLectureSeule(true);
    nbk::ChaineN raison;
    // The last argument combines both conditions: opening without writing rules out additions even
    // where the preferences permit them.
    bool const ouvert = dico->Ouvre(chemin, ArchivePourOuverts(chemin), &raison,
                                    !sansEcrire && contexte.DonnePrefs().OnPermetAjoutDicoPers());
    // Written on success as well, so a text left by an earlier attempt is replaced by the store's
    // own reason.
    MetsMessageOuverts(message, UniChaine(raison.Prete()));
    if (!ouvert)
        return false;
    nbk::ChaineN const ident = dico->Ident();
    if (identifiant != nullptr)
        *identifiant = ident;
    _RejointOuverts(std::move(dico));
    // Looked up again because the store has moved into the list, and fichierProtege belongs to the
    // list's entry, which exists only from now on.
    if (_typInfoDicoPerso *info = InfoDicoPersoPourNo(ident))
        info->fichierProtege = sansEcrire;
    // A dictionary already listed in documentsACharger, as when it is opened from that list, keeps
    // its entry there; only a new identifier adds one.
    bool connu = false;
    for (DicoPrefUtilisateur const &document : documentsACharger)
        connu = connu || document.identifiant == ident;
    if (!connu)
        documentsACharger.push_back(DonneObjPref(ident, false));
    return true;
}

// The stream variant has no path: it passes no archive, does not use ouvrirSansEcrire and adds
// nothing to documentsACharger.
bool CtrlDicoPerso::AjouteDicoPersoExistantQ8(rdico::FluxDicoPerso const &flux, nbk::ChaineN *identifiant,
                                              UniChaine *message, bool nouvelIdent)
{
    if (!MagieFluxOuverts(flux))
        return false;
    auto dico = std::make_unique<rdico::RechercheDicoPerso>(contexte, DonneCreationDicoPerso());
    dico->MetsFournisseurDicoParent(&contexte.DonneGestionnaireRechercheDico());
    nbk::ChaineN raison;
    bool const ouvert = dico->Ouvre(flux, &raison, contexte.DonnePrefs().OnPermetAjoutDicoPers(), nouvelIdent);
    MetsMessageOuverts(message, UniChaine(raison.Prete()));
    if (!ouvert)
        return false;
    // Read from the store after opening rather than from the stream, since nouvelIdent may have
    // given it another identifier.
    if (identifiant != nullptr)
        *identifiant = dico->Ident();
    _RejointOuverts(std::move(dico));
    return true;
}

// Settles in turn whether the file exists, whether its path or its identifier is already open,
// then which format it has. The order matters: the open checks come before any format is tried,
// because the openers below do not repeat them for a current-format file.
bool CtrlDicoPerso::AjouteDicoPersoExistant(UniChemin const &chemin, nbk::ChaineN *identifiant, UniChaine *message)
{
    UniChaine const nomFichier = chemin.DonneDernierComposantCheminSaufExtension();
    nbk::ChaineN identFichier;
    // A failed read must not leave a partial identifier behind; an empty one skips the duplicate
    // test further down.
    if (!rdico::RechercheDicoPerso::IdentDicoPourChemin(contexte, chemin, &identFichier))
        identFichier = nbk::ChaineN();
    if (!RoutinesFichier::FichierExiste(chemin)) {
        // A lost working file comes back from its archive when there is one.
        rdico::RechercheDicoPerso recuperation(contexte, DonneCreationDicoPerso());
        // A temporary store does the recovery and is then discarded. Its outcome is judged solely
        // by testing the file's existence again.
        recuperation.TenteRecuperationArchiveXML(chemin);
    }
    if (!RoutinesFichier::FichierExiste(chemin)) {
        MetsMessageOuverts(message, MessageOuverts(contexte, "Le fichier «\u00A0{1}\u00A0» est introuvable",
                                                   "Message d'erreur à l'ouverture d'un dico perso", nomFichier));
        return false;
    }
    // The result is false, yet identifiant receives the dictionary already open at this path,
    // which the caller can use.
    if (DicoPersoEstOuvert(chemin, identifiant, message))
        return false;
    if (!identFichier.EstVide() && DicoPersoEstOuvert(identFichier)) {
        // Another copy of the same dictionary: refused while its file is
        // there, replaced when its file is gone.
        UniChemin const autre = CheminPourDicoPerso(identFichier);
        if (!autre.EstVide() && RoutinesFichier::FichierExiste(autre)) {
            MetsMessageOuverts(
                message,
                MessageOuverts(contexte,
                               "Impossible d’ajouter ce dictionnaire personnel, car une copie intitulée "
                               "«\u00A0{1}\u00A0» existe déjà.",
                               "Message à l'ajout d'un dico perso",
                               AttributChainePourDicoPerso(identFichier, AttributNom)));
            return false;
        }
        // False: no file is sent to the trash, the old entry is merely closed and forgotten.
        // Without this the same identifier would be open twice.
        SupprimeDico(identFichier, false);
    }
    // The format is decided by content, current format first. If the magic number fits but the
    // opening fails, the other formats are not tried and control goes on to the final message.
    if (MagieFichierOuverts(chemin)) {
        nbk::ChaineN ident;
        if (AjouteDicoPersoExistantQ8(chemin, &ident, message)) {
            if (identifiant != nullptr)
                *identifiant = ident;
            MetsEtatDico(ident, kReanalyseTout);
            return true;
        }
    } else if (EstFichierGlossaire(chemin)) {
        return _AjouteGlossaire(chemin, identifiant, message);
    } else if (SembleEtreDicoPersoPreQ8(chemin)) {
        // Converted beside the original, which stays as it is.
        UniChemin const base(UniChaine(chemin.DonneChaineEnEnlevantExtension().Texte() + u"_1"));
        // "perso.abc" is converted to "perso_1.abc"; a name without extension, "perso", simply
        // becomes "perso_1".
        UniChemin const extension = chemin.DonneExtension();
        UniChemin const converti = extension.EstVide() ? base : base.DonneChaineEnAjoutantExtension(extension);
        // An earlier import of the same original may have its converted file open; converting
        // again would write over a file in use.
        if (DicoPersoEstOuvert(converti, identifiant, message))
            return false;
        nbk::ChaineN ident;
        if (ConvertisDico(chemin, converti) && AjouteDicoPersoExistantQ8(converti, &ident, message)) {
            if (identifiant != nullptr)
                *identifiant = ident;
            // Here a message accompanies success: the user has to learn that the dictionary added
            // is the converted one and not the file selected.
            MetsMessageOuverts(
                message, MessageOuverts(contexte,
                                        "Le dictionnaire sélectionné avait été généré par une version précédente "
                                        "d’Quorvel. Le dictionnaire suivant a été ajouté : {1}.",
                                        "Message à l'ajout d'un dico perso", AttributChainePourDicoPerso(ident, AttributNom)));
            return true;
        }
    }
    // Only fills a gap: a precise reason already given by the store's opening is not covered by
    // this general one.
    if (message != nullptr && message->EstVide())
        *message = MessageOuverts(contexte, "Fichier non reconnu\u00A0: «\u00A0{1}\u00A0»",
                                  "Message à l'ajout d'un dico perso", nomFichier);
    return false;
}

bool CtrlDicoPerso::AjouteDicoPersoExistant(rdico::FluxDicoPerso const &flux, nbk::ChaineN *identifiant,
                                            UniChaine *message, bool nouvelIdent)
{
    nbk::ChaineN ident;
    if (!rdico::RechercheDicoPerso::IdentDicoPourFlux(contexte, flux, &ident) || ident.EstVide()) {
        // Reading the identifier may have moved the stream, so it is handed back at its beginning
        // even on refusal.
        if (flux.entreeBinaire)
            flux.entreeBinaire->PositionneAuDebut();
        MetsMessageOuverts(message, UniChaine());
        return false;
    }
    if (flux.entreeBinaire)
        flux.entreeBinaire->PositionneAuDebut();
    // With nouvelIdent the store takes an identifier of its own, so a copy of an open dictionary
    // is acceptable and the test is skipped.
    if (!nouvelIdent && DicoPersoEstOuvert(ident, message))
        return false;
    // ident is overwritten here with the opened store's identifier; the state change and the
    // caller must use that one, not the one first read from the stream.
    if (MagieFluxOuverts(flux) && AjouteDicoPersoExistantQ8(flux, &ident, message, nouvelIdent)) {
        if (identifiant != nullptr)
            *identifiant = ident;
        MetsEtatDico(ident, kReanalyseTout);
        return true;
    }
    if (message != nullptr && message->EstVide())
        *message = MessageOuverts(contexte, "Dico perso non reconnu", "Message à l'ajout d'un dico perso");
    return false;
}

// Closes the personal dictionary or, failing that, the glossary of that identifier, and tells
// whether one was open. The entry in documentsACharger goes in either case, so a dictionary that
// is listed but not open is forgotten although the result is false. detruitFichiers has no effect
// on a glossary.
bool CtrlDicoPerso::SupprimeDico(nbk::ChaineN const &identifiantDonne, bool detruitFichiers)
{
    // A copy: the caller may pass the identifier the closed store holds.
    nbk::ChaineN const identifiant = identifiantDonne;
    bool ferme = false;
    for (auto it = dicosOuverts.begin(); it != dicosOuverts.end(); ++it) {
        if (!(it->first == identifiant) || !it->second.dico)
            continue;
        // Taken before the entry is erased, because the path is asked of the open store.
        UniChemin const chemin = CheminPourIdentDico(identifiant);
        // The host hears of every word of the dictionary while it still exists.
        if (delegueHote != nullptr) {
            nbk::ListeC<uint32_t> mots;
            for (auto const &entree : it->second.dico->DonneToutesLesEntrees())
                if (entree)
                    mots.Ajoute(entree->Identificateur());
            delegueHote->MotsModifiay(identifiant, mots);
        }
        // Must come before the erase, which destroys the store: the manager would otherwise be
        // left with a dangling address.
        if (gestionnaireInscrit != nullptr)
            gestionnaireInscrit->EnleveDictionnairePersonnel(it->second.dico.get());
        // The iterator is unusable from here on, hence the break at the end of this block instead
        // of another turn of the loop.
        dicosOuverts.erase(it);
        MetsEtatDico(identifiant, kExamineEntrees);
        // A file the trash cannot take stays where it is and the user is told:
        // deleting it for good would take away the only way back.
        if (detruitFichiers && !chemin.EstVide())
            for (UniChemin const &fichier : {chemin, ArchivePourOuverts(chemin)})
                if (RoutinesFichier::FichierExiste(fichier) && !RoutinesFichier::EnvoyerFichierALaCorbeille(fichier, 15))
                    SignaleFichierGardeOuverts(contexte, fichier);
        ferme = true;
        break;
    }
    // Glossaries are searched only when no personal dictionary was closed, so one call closes at
    // most one entry.
    if (!ferme)
        for (auto it = glossairesOuverts.begin(); it != glossairesOuverts.end(); ++it) {
            if (!(it->first == identifiant) || !it->second.glossaire)
                continue;
            if (gestionnaireInscrit != nullptr)
                gestionnaireInscrit->EnleveGlossaire(it->second.glossaire.get());
            glossairesOuverts.erase(it);
            MetsEtatDico(identifiant, kExamineEntrees);
            ferme = true;
            break;
        }
    std::erase_if(documentsACharger,
                  [&identifiant](DicoPrefUtilisateur const &document) { return document.identifiant == identifiant; });
    return ferme;
}

// Closes everything without touching files or documentsACharger, so the list of dictionaries to
// load survives. Unlike SupprimeDico, it does not announce the words to the host.
void CtrlDicoPerso::FermeTousLesDicos()
{
    // All stores leave the manager before either list is cleared, since clearing destroys them.
    if (gestionnaireInscrit != nullptr) {
        for (auto const &[ident, info] : dicosOuverts)
            if (info.dico)
                gestionnaireInscrit->EnleveDictionnairePersonnel(info.dico.get());
        for (auto const &[ident, info] : glossairesOuverts)
            if (info.glossaire)
                gestionnaireInscrit->EnleveGlossaire(info.glossaire.get());
    }
    // Worked out before the lists are emptied; afterwards it would be false every time. Calling
    // this with nothing open signals no change.
    bool const change = !dicosOuverts.empty() || !glossairesOuverts.empty();
    dicosOuverts.clear();
    glossairesOuverts.clear();
    gestionnaireInscrit = nullptr;
    if (change)
        SignaleChangementDicos();
}
