// Import into and export out of a dictionary or list, and the dictionaries
// received whole as Base64, with their duplicate strategies.

#include "LibQuorvel/lexical/DicoPerso.h"
#include "LibQuorvel/lexical/DicoPerso_p.h"

#include <string>

#include <glog/logging.h>

#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/ServicesLexicaux_p.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/personal/ResultatImportationDicoPerso.h"
#include "libparlance/types/EtatMotDicoPerso.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace dicoperso {

namespace {

using namespace interne;

// Moves personal word dictionaries and rule lists across the program's boundary: text or XML
// streams in and out of an existing one, and whole dictionaries that arrive as Base64. Importe and
// Exporte look up the destination's type first, then branch, because words live in CtrlDicoPerso
// and rules in DicoAlertesPerso. The Base64 path decodes, reads the stored identifier, checks for
// a local duplicate, and then adds, replaces or refuses according to the strategy. The entry
// points that touch the context hold its lock while they work, and the helpers above them rely on
// that. Rule states and triggers go into the caller's ChangementsAlertes, which may be null.
ErreurImportation Erreur(int32_t type, char const *texte)
{
    return ErreurImportation{type, nbk::ChaineN(std::string(texte), nbk::ChaineN::kCodageUTF8)};
}

// Translates the engine's bit set into a list, so one rule can carry two problems at once. With
// both tested bits set the result is kCorrectionIndisponible then kDeclencheurIndisponible; with
// zero it is kAlerteValide alone.
std::vector<EtatAlerte> EtatsDe(AlertePerso const &alerte)
{
    rdico::EtatMotDicoPerso const etats = alerte.DonneEtats();
    std::vector<EtatAlerte> r;
    if ((etats & rdico::kEtatCorrectionIntrouvable) != 0)
        r.push_back(kCorrectionIndisponible);
    if ((etats & rdico::kEtatDeclencheurIntrouvable) != 0)
        r.push_back(kDeclencheurIndisponible);
    if (etats == 0)
        r.push_back(kAlerteValide);
    // Reached with an empty list only when some bit is set but neither of the two tested above, so
    // the returned list is never empty.
    if (r.empty())
        r.push_back(kAlerteAutreProbleme);
    return r;
}

// Gives one single state where EtatsDe gives a list. The engine's codes 0, 5 and 6 have a state of
// their own, and another value, say 3, falls to kAlerteAutreProbleme.
EtatAlerte EtatDe(AlertePerso const &alerte)
{
    uint8_t const e = alerte.DonneEtat();
    return e == 0 ? kAlerteValide : e == 5 ? kDeclencheurIndisponible : e == 6 ? kCorrectionIndisponible
                                                                              : kAlerteAutreProbleme;
}

// Records what sets the rule off, as plain text or as a word fragment depending on the kind of
// trigger. The text case needs no interface and is handled first, so it works even when rovavo is
// null.
void NoteDeclencheur(AlertePerso const &alerte, InterfaceRovavo *rovavo, ChangementsAlertes &changements)
{
    if (!alerte.EstDeclencheurMot()) {
        changements.textesDeclencheurs.insert(alerte.DonneDeclencheurTexte());
        return;
    }
    // A word trigger can be resolved only through the interface. Without one, nothing is recorded
    // for this rule and the caller gets no signal of it.
    if (rovavo == nullptr)
        return;
    if (std::unique_ptr<InterfaceRovavo_MotResultat> const mot = alerte.DonneMotDeclencheur(rovavo))
        changements.fragmentsDeclencheurs.insert(mot->DonneFragmentEncoday(false));
}

// Copies the engine's counters and appends its line errors to resultat.erreurs. It appends rather
// than replaces, so an error the caller pushed earlier stays in front of them.
void RemplisCompteurs(ResultatImportation &resultat, ResultatImportationDicoPerso const &rapport)
{
    resultat.lignesTraitees = rapport.DonneNbDeLignesTraitees();
    resultat.lignesIgnorees = rapport.DonneNbDeLignesIgnorees();
    resultat.entreesAjoutees = rapport.DonneNbDeMotsAjoutes();
    for (auto const &[genre, ligne] : rapport.DonneLignesErrAPlat()) {
        // The type is built as a sum of flags: a line that is both recoverable and unknown gets
        // both values added, and a line that is neither keeps 0.
        int32_t type = 0;
        if (ResultatImportationDicoPerso::EstUneErrRecuperable(genre))
            type += static_cast<int32_t>(ResultatImportation::kErreurRecuperable);
        if (ResultatImportationDicoPerso::EstUneErrLigneInconnue(genre))
            type += static_cast<int32_t>(ResultatImportation::kLigneNonReconnue);
        resultat.erreurs.push_back(ErreurImportation{type, ligne});
    }
}

// Returns the word numbers as a set, so that Importe can take one snapshot before the import and
// test membership against it afterwards.
std::set<uint32_t> NumerosMots(CtrlDicoPerso const &ctrl, nbk::ChaineN const &idDico)
{
    nbk::ListeC<unsigned int> liste;
    ctrl.DonneListeMotsDicoPerso(liste, idDico);
    return {liste.begin(), liste.end()};
}

// Picks the extension from the format really written. With the name "Noms", kXML gives "Noms.xml"
// and kListeAlertes gives "Noms.aprs"; whatever else is passed ends in ".txt".
UniChaine NomFichierExportation(UniChaine const &nom, InfoExportation::eFormat format)
{
    char16_t const *extension = format == InfoExportation::kXML ? u".xml"
                                : format == InfoExportation::kListeAlertes ? u".aprs"
                                                                           : u".txt";
    return nom + UniChaine(extension);
}

} // namespace

// Reports through a pair: the type found for the destination, and the result with its errors. The
// type stays empty when the import is refused before or during the lookup, and is set once the
// destination is known, even if a later step fails. New entries are found by comparing the content
// before and after, not by asking the engine which ones it added.
std::pair<std::optional<eTypeDico>, ResultatImportation>
Importe(ContextePerso &contexte, nbk::ChaineN const &idDestination, std::shared_ptr<nbk::FluxEntree> source,
        DLocale locale, std::optional<uint64_t> const &limite, DicoPersoDelegueMots *delegue,
        ChangementsAlertes *changements, eMasqueTypeDico masque)
{
    Ecriture const verrou(contexte);
    // Set before the checks below, so the context keeps this locale even when the import is then
    // refused.
    contexte.DonneLocale() = locale;
    std::pair<std::optional<eTypeDico>, ResultatImportation> r;
    ResultatImportation &resultat = r.second;
    if (!source) {
        resultat.erreurs.push_back(Erreur(2, "Aucun contenu à importer."));
        return r;
    }
    // The limit is inclusive and optional: with a limit of 1000, a source of size 1000 passes and
    // 1001 is refused. Without a limit, the size is not looked at.
    if (limite && source->Taille() > *limite) {
        resultat.erreurs.push_back(Erreur(8, "Le fichier source fourni est trop volumineux."));
        return r;
    }
    // The mask narrows which types may be a destination. A dictionary that exists but lies outside
    // the mask is reported as not found.
    r.first = DonneTypeDicoSiExiste(contexte, idDestination, static_cast<uint32_t>(masque));
    if (!r.first) {
        resultat.erreurs.push_back(
            Erreur(1, "Le dictionnaire ou la liste de règles de destination est introuvable."));
        return r;
    }
    if (*r.first == TypeDicoMots) {
        CtrlDicoPerso &ctrl = contexte.DonneCtrlDicoPerso();
        // This snapshot must be taken before the import. With {1, 2} before and {1, 2, 5} after,
        // only 5 is reported, so a word that was already there never counts as imported.
        std::set<uint32_t> const avant = NumerosMots(ctrl, idDestination);
        ResultatImportationDicoPerso rapport;
        {
            // The inner block keeps the delegate installed for the import call alone; the
            // comparison and the reactions below run outside it.
            DelegueInstalle const installe(ctrl, delegue);
            rapport = ctrl.FaisImportationFlux(*source, idDestination);
        }
        for (uint32_t const no : NumerosMots(ctrl, idDestination))
            if (!avant.contains(no))
                resultat.motsImportes.insert(no);
        // The test on emptiness comes first, so an import that added no word does not mark the
        // dictionary as modified. The words are then announced one by one, but only if the
        // dictionary's own reaction returned true.
        if (!resultat.motsImportes.empty() && ReagisAModificationDictionnaire(contexte, TypeDicoMots, idDestination))
            for (uint32_t const no : resultat.motsImportes)
                contexte.DonneDicoInfosComplementaires().consignes.ReagisAModificationMot(idDestination, no);
        RemplisCompteurs(resultat, rapport);
        return r;
    }
    // From here on the destination is a rule list. The type lookup and the list lookup are
    // separate calls, so a null list is still handled, with the type already filled in.
    std::shared_ptr<DicoAlertesPerso> const liste = contexte.DonneAlertesPerso().DonneDico(idDestination);
    if (!liste) {
        resultat.erreurs.push_back(Erreur(1, "La liste de règles de destination est introuvable."));
        return r;
    }
    // Rules are compared by unique identifier, as words are by number. Null pointers in the list
    // are skipped here and again in the loop after the import.
    std::set<nbk::ChaineN> avant;
    for (std::shared_ptr<AlertePerso> const &a : liste->DonneAlertes())
        if (a)
            avant.insert(a->DonneIdUnique());
    ResultatImportationDicoPerso const rapport = liste->FaisImportationDepuisFlux(source);
    // Read right after the import but reported further down, so that a message does not stop the
    // new rules from being listed.
    UniChaine const message = liste->DonneMessageErreurInitialisation();
    // Rules a failed import still left in the list are listed all the same:
    // nothing may be in the list that the report does not name.
    {
        // The interface is borrowed for the whole block because NoteDeclencheur needs it to
        // resolve word triggers. It is given to that helper rule by rule, not borrowed again each
        // time.
        serviceslexicaux::EmpruntInterface const emprunt(contexte);
        for (std::shared_ptr<AlertePerso> const &a : liste->DonneAlertes()) {
            if (!a || avant.contains(a->DonneIdUnique()))
                continue;
            resultat.alertesImportees.insert(a->DonneIdUnique());
            if (changements != nullptr) {
                // Two views of the same rule are kept: its single state under its own identifier,
                // and its full list of states under the dictionary's identifier and then its own.
                changements->etatsParAlerte[a->DonneIdUnique()] = EtatDe(*a);
                changements->etatsAlertesParDico[idDestination][a->DonneIdUnique()] = EtatsDe(*a);
                NoteDeclencheur(*a, emprunt.Interface(), *changements);
            }
        }
        if (!resultat.alertesImportees.empty() &&
            ReagisAModificationDictionnaire(contexte, TypeDicoAlertes, idDestination))
            for (nbk::ChaineN const &id : resultat.alertesImportees)
                contexte.DonneDicoInfosComplementaires().consignes.ReagisAModificationAlerte(idDestination, id);
    }
    // Pushed before RemplisCompteurs runs, so the message about the list as a whole comes ahead of
    // the errors on single lines.
    if (!message.EstVide())
        resultat.erreurs.push_back(ErreurImportation{4, nbk::ChaineN(message.Texte())});
    RemplisCompteurs(resultat, rapport);
    return r;
}

// Returns what was written, with a proposed file name, or nothing with the reason in erreur. Type
// and format are checked before the engine is called, so a refused request writes nothing to
// sortie.
std::optional<InfoExportation> Exporte(StTrace const &, ContextePerso const &contexte, nbk::ChaineN const &idDico,
                                       eFormatFichier format, std::shared_ptr<nbk::FluxSortie> sortie,
                                       UniChaine &erreur, DLocale, eMasqueTypeDico masque)
{
    std::unique_lock<std::mutex> const verrou = serviceslexicaux::VerrouilleContexte(contexte);
    // Cleared first so that a text left by an earlier call cannot pass for the result of this one.
    erreur = UniChaine();
    if (!sortie) {
        erreur = UniChaine(u"Impossible de créer le contenu à exporter.");
        return std::nullopt;
    }
    std::optional<eTypeDico> const type = DonneTypeDicoSiExiste(contexte, idDico, static_cast<uint32_t>(masque));
    if (!type) {
        erreur = UniChaine(u"Le dictionnaire ou la liste de règles à exporter est introuvable.");
        return std::nullopt;
    }
    if (*type == TypeDicoMots) {
        // Two variables follow the format: moteur tells the controller what to write, ecrit tells
        // the caller what was written and decides the extension. The starting values serve both
        // kFormatDefaut and kFormatTexte, which give tabulated text in a ".txt" file.
        InfoExportation::eFormat ecrit = InfoExportation::kTexte;
        CtrlDicoPerso::eFormatExportation moteur = CtrlDicoPerso::ExportationTabulee;
        if (format == kFormatXML) {
            ecrit = InfoExportation::kXML;
            moteur = CtrlDicoPerso::ExportationXML;
        } else if (format == kFormatListeAlertes) {
            // A known format meant for the other type gets its own message; a value outside the
            // known ones gets the "invalide" message in the next branch. The branch for rule lists
            // makes the same distinction.
            erreur = UniChaine(u"Ce format de sortie n’est pas disponible pour un dictionnaire de mots.");
            return std::nullopt;
        } else if (format != kFormatDefaut && format != kFormatTexte) {
            erreur = UniChaine(u"Le format de sortie demandé est invalide.");
            return std::nullopt;
        }
        CtrlDicoPerso const &ctrl = contexte.DonneCtrlDicoPerso();
        // The controller receives erreur directly, so on failure the reason returned to the caller
        // is whatever it wrote there.
        if (!ctrl.FaisExportationDicoPerso(*sortie, moteur, idDico, &erreur))
            return std::nullopt;
        return InfoExportation{TypeDicoMots,
                               NomFichierExportation(ctrl.AttributChainePourDicoPerso(idDico, CtrlDicoPerso::AttributNom), ecrit),
                               ecrit};
    }
    if (format == kFormatTexte || format == kFormatXML) {
        erreur = UniChaine(u"Ce format de sortie n’est pas disponible pour une liste de règles.");
        return std::nullopt;
    }
    // For a rule list, kFormatDefaut and kFormatListeAlertes mean the same thing: both lead to the
    // ".aprs" output.
    if (format != kFormatDefaut && format != kFormatListeAlertes) {
        erreur = UniChaine(u"Le format de sortie demandé est invalide.");
        return std::nullopt;
    }
    std::shared_ptr<DicoAlertesPerso> const liste = contexte.DonneAlertesPerso().DonneDico(idDico);
    if (!liste) {
        erreur = UniChaine(u"La liste de règles à exporter est introuvable.");
        return std::nullopt;
    }
    if (!liste->FaisExportationDansFlux(sortie, erreur))
        return std::nullopt;
    return InfoExportation{TypeDicoAlertes, NomFichierExportation(liste->DonneNom(), InfoExportation::kListeAlertes),
                           InfoExportation::kListeAlertes};
}

namespace {

// The identifier stored in received data, read without opening it.
std::optional<nbk::ChaineN> LisIdentificateur(StTrace const &trace, ContextePerso const &contexte,
                                              std::shared_ptr<nbk::TamponMemoire> const &donnees, eTypeDico type)
{
    // The buffer is shared with the later steps and has one read position. It is rewound here and
    // again before returning, so that the next reader starts at the first byte.
    donnees->PositionneAuDebut();
    std::optional<nbk::ChaineN> r;
    if (type == TypeDicoMots) {
        rdico::FluxDicoPerso flux;
        flux.entreeBinaire = donnees;
        // The flux takes an output as well as an input; this small buffer is local and is dropped
        // with the flux, so nothing written to it outlives the call.
        flux.sortieBinaire = std::make_shared<nbk::TamponMemoire>(256);
        nbk::ChaineN erreur;
        nbk::ChaineN const id = contexte.DonneCtrlDicoPerso().IdentDicoPourFlux(flux, &erreur);
        // An empty identifier always gives an empty result, but it is logged only if the
        // controller also left an error text.
        if (!id.EstVide())
            r = id;
        else if (!erreur.EstVide())
            LOG(ERROR) << Prefixe(trace)
                       << "LisIdentificateurDicoPerso(): Impossible de récupérer l'identificateur d'un dictionnaire de "
                          "mots dans le flux binaire reçu en paramètre (« "
                       << serviceslexicaux::EnUTF8(UniChaine(erreur)) << " »).";
    } else if (type == TypeDicoAlertes) {
        // Three conditions must hold: a list was returned, it has no initialisation message, and
        // its identifier is not empty. An exception ends in the same empty result, which the
        // caller logs and turns into a failure.
        try {
            std::shared_ptr<DicoAlertesPerso> const liste = contexte.DonneAlertesPerso().DonneInfosObjDico(
                donnees, std::make_shared<nbk::TamponMemoire>(256), false);
            if (liste && liste->DonneMessageErreurInitialisation().EstVide() && !liste->DonneIdentifiant().EstVide())
                r = liste->DonneIdentifiant();
        } catch (...) {
            // Data the list reader cannot take have no identifier.
        }
    }
    donnees->PositionneAuDebut();
    return r;
}

// The received data added as a dictionary or list of its own; its identifier.
// With nouvelIdent it joins under a drawn identifier even when its own is
// already taken.
std::optional<nbk::ChaineN> AjouteDonnees(StTrace const &trace, ContextePerso &contexte,
                                          std::shared_ptr<nbk::TamponMemoire> const &donnees, eTypeDico type,
                                          bool nouvelIdent, DicoPersoDelegueMots *delegue,
                                          ChangementsAlertes *changements, nbk::ChaineN const &idLu)
{
    donnees->PositionneAuDebut();
    UniChaine erreur;
    if (type == TypeDicoMots) {
        rdico::FluxDicoPerso flux;
        flux.entreeBinaire = donnees;
        // The dictionary keeps writing to a copy of what it was read from.
        auto copie = std::make_shared<nbk::TamponMemoire>(*donnees);
        flux.sortieBinaire = copie;
        nbk::ChaineN id;
        // Declared outside the block so that the result outlives the delegate, which is in place
        // only while the words are being added.
        bool ok = false;
        {
            DelegueInstalle const installe(contexte.DonneCtrlDicoPerso(), delegue);
            ok = contexte.DonneCtrlDicoPerso().AjouteDicoPersoExistant(flux, &id, &erreur, nouvelIdent);
        }
        // Success needs all three signs: a true return, no error text and a filled identifier. If
        // one is missing, the failure is logged and nothing is returned.
        if (ok && erreur.EstVide() && !id.EstVide())
            return id;
        LOG(ERROR) << Prefixe(trace)
                   << "AjouteDicoAvecDonneesBase64(): L'ajout d'un dictionnaire de mots à partir d'un tampon mémoire "
                      "a échoué. Erreur : "
                   << serviceslexicaux::EnUTF8(erreur);
        return std::nullopt;
    }
    std::shared_ptr<DicoAlertesPerso> const liste = contexte.DonneAlertesPerso().AjouteDico(
        donnees, std::make_shared<nbk::TamponMemoire>(256), UniChaine(), erreur, true, true, nouvelIdent);
    if (!liste) {
        if (!erreur.EstVide())
            LOG(ERROR) << Prefixe(trace)
                       << "AjouteDicoAvecDonneesBase64(): L'ajout d'un dictionnaire d'alertes à partir d'un tampon "
                          "mémoire a échoué. Erreur : "
                       << serviceslexicaux::EnUTF8(erreur);
        return std::nullopt;
    }
    // States and triggers are collected only for a caller that asked for them, and the interface
    // is borrowed only in that case.
    if (changements != nullptr) {
        serviceslexicaux::EmpruntInterface const emprunt(contexte);
        for (std::shared_ptr<AlertePerso> const &a : liste->DonneAlertes())
            if (a) {
                changements->etatsAlertesParDico[idLu][a->DonneIdUnique()] = EtatsDe(*a);
                NoteDeclencheur(*a, emprunt.Interface(), *changements);
            }
    }
    return liste->DonneIdentifiant();
}

// The received copy takes the place of the local one the user does not own:
// added first under an identifier of its own, so that data that cannot be
// read leave the local copy as it was, then renamed to its own identifier
// once the local copy is forgotten.
std::optional<nbk::ChaineN> RemplaceDonnees(StTrace const &trace, ContextePerso &contexte,
                                            std::shared_ptr<nbk::TamponMemoire> const &donnees, eTypeDico type,
                                            nbk::ChaineN const &idLu, DicoPersoDelegueMots *delegue,
                                            ChangementsAlertes *changements)
{
    // The true argument forces a drawn identifier. Without it the received copy would claim idLu
    // while the local copy still holds it.
    std::optional<nbk::ChaineN> const provisoire =
        AjouteDonnees(trace, contexte, donnees, type, true, delegue, changements, idLu);
    if (!provisoire)
        return std::nullopt;
    uint32_t const masque = DonneMasquePourTypeDico(type);
    // An empty value after the block means the local copy could not be forgotten. The same mask is
    // used for both calls to Oublier, so only a dictionary of this type can be removed.
    std::optional<eTypeDico> oublie;
    {
        DelegueInstalle const installe(contexte.DonneCtrlDicoPerso(), delegue);
        oublie = Oublier(contexte, idLu, JournalErreursDicoPerso(), masque);
    }
    if (!oublie) {
        LOG(ERROR) << Prefixe(trace)
                   << "AjouteDicoAvecDonneesBase64(): Pour une raison inconnue, on n'a pas pu « oublier » la version "
                      "déjà connue du dictionnaire "
                   << serviceslexicaux::EnUTF8(UniChaine(idLu))
                   << " dans le but d'ajouter ensuite la nouvelle. Il faut revoir les conditions d'échec de "
                      "dicoperso::Oublier().\n";
        // Undoes the first step: the copy added under the provisional identifier is removed, so
        // the user is not left with both versions.
        Oublier(contexte, *provisoire, JournalErreursDicoPerso(), masque);
        return std::nullopt;
    }
    if (type == TypeDicoMots) {
        nbk::ChaineN inutilise;
        nbk::ChaineN const id = contexte.DonneCtrlDicoPerso().ModifierUUID(
            *provisoire, DonneIdDicosLocaux(contexte, TypeDicoAlertes), inutilise, idLu);
        return id;
    }
    // The list is fetched again under its provisional identifier and renamed. If that does not
    // succeed, the provisional identifier is returned, since that is where the list can still be
    // found.
    std::shared_ptr<DicoAlertesPerso> const liste = contexte.DonneAlertesPerso().DonneDico(*provisoire);
    if (liste && liste->ModifierIdentifiant(idLu))
        return idLu;
    return provisoire;
}

} // namespace

// Decides what happens to a received dictionary and reports it as a status. kToujoursAjouter adds
// it under a drawn identifier whatever exists locally; kSignalerDoublon never touches a local
// copy; kRemplacerSiNonProprietaire replaces it only when sharing information says the user is not
// its owner. An unknown local identifier leads to a plain addition under all three.
ReponseAjoutDico AjouteDicoAvecDonneesBase64(StTrace const &trace, ContextePerso &contexte, UniChaine const &base64,
                                             eTypeDico type, StrategieDoublonDico strategie,
                                             std::optional<uint64_t> const &limite, DicoPersoDelegueMots *delegue,
                                             ChangementsAlertes *changements)
{
    Ecriture const verrou(contexte);
    ReponseAjoutDico reponse;
    // Failure is the starting status, so an early return that sets nothing else reports kEchec.
    reponse.statut = ReponseAjoutDico::kEchec;
    // Four characters carry three bytes: a text longer than the limit allows
    // is refused before anything is decoded.
    if (limite && static_cast<uint64_t>(base64.Longueur()) / 4 > (*limite + 2) / 3) {
        reponse.statut = ReponseAjoutDico::kTropGrand;
        return reponse;
    }
    bool valide = false;
    auto donnees = std::make_shared<nbk::TamponMemoire>(DecodeDonneesBase64(base64, &valide));
    if (!valide) {
        LOG(ERROR) << Prefixe(trace)
                   << "AjouteDicoAvecDonneesBase64(): Les données reçues ne sont pas du Base64 valide (taille de la "
                      "chaine en base 64: "
                   << base64.Longueur() << ").";
        return reponse;
    }
    // The exact check, on decoded bytes. It catches what the estimate let through, such as 12
    // bytes against a limit of 10.
    if (limite && donnees->Taille() > *limite) {
        reponse.statut = ReponseAjoutDico::kTropGrand;
        return reponse;
    }
    // The identifier is needed before anything is added, because the search for a duplicate
    // depends on it. Data without a readable one are refused under every strategy.
    std::optional<nbk::ChaineN> const idLu = LisIdentificateur(trace, contexte, donnees, type);
    if (!idLu) {
        LOG(ERROR) << Prefixe(trace)
                   << "AjouteDicoAvecDonneesBase64(): L'ajout d'un dictionnaire partir d'un tampon mémoire a échoué, "
                      "car on n'a pas réussi à lire son identificateur dans les données binaires (taille de la chaine "
                      "en base 64: "
                   << base64.Longueur() << ").";
        return reponse;
    }
    // A value outside the three known strategies stops here with kEchec, so the branches below
    // need not consider it.
    if (strategie != kRemplacerSiNonProprietaire && strategie != kSignalerDoublon && strategie != kToujoursAjouter)
        return reponse;
    // The search covers all types, not just the one received, so the local holder of this
    // identifier may be of another type.
    std::optional<eTypeDico> const local = DonneTypeDicoSiExiste(contexte, *idLu, MasqueTousLesDicos);
    std::optional<nbk::ChaineN> ajoute;
    if (!local || strategie == kToujoursAjouter) {
        ajoute = AjouteDonnees(trace, contexte, donnees, type, strategie == kToujoursAjouter, delegue, changements, *idLu);
    } else {
        std::optional<InfoPartageDico> const partage = DonneInfoPartageDico(contexte, *local, *idLu);
        // Missing sharing information counts as ownership: the local copy is then kept and its
        // name reported. Past this test, the strategy is kRemplacerSiNonProprietaire and the user
        // is known not to be the owner.
        if (strategie == kSignalerDoublon || !partage || partage->estProprietaire) {
            reponse.statut = ReponseAjoutDico::kDejaPresent;
            CtrlDicoPerso const &ctrl = contexte.DonneCtrlDicoPerso();
            if (*local == TypeDicoMots)
                reponse.nomExistant = ctrl.AttributChainePourDicoPerso(*idLu, CtrlDicoPerso::AttributNom);
            else if (std::shared_ptr<DicoAlertesPerso> const liste = contexte.DonneAlertesPerso().DonneDico(*idLu))
                reponse.nomExistant = liste->DonneNom();
            return reponse;
        }
        // A word dictionary cannot take the place of a rule list, nor the reverse. The status
        // stays kEchec and the local copy is untouched.
        if (*local != type)
            return reponse;
        ajoute = RemplaceDonnees(trace, contexte, donnees, type, *idLu, delegue, changements);
    }
    if (ajoute) {
        reponse.statut = ReponseAjoutDico::kAjoute;
        reponse.type = type;
        // May differ from the identifier read in the data, after an addition under a drawn one for
        // example, so callers must use this one from here on.
        reponse.identifiant = *ajoute;
    }
    return reponse;
}

// Works out the type from the file name, since the Base64 path has to be told it. With
// kToujoursAjouter a second upload of the same dictionary gives another copy, and kDejaPresent is
// never returned. The lock is left to the function called.
ReponseAjoutDico AjouteDicoRecuDuClient(StTrace const &trace, ContextePerso &contexte, UniChemin const &nomFichier,
                                        UniChaine const &base64, std::optional<uint64_t> const &limite,
                                        DicoPersoDelegueMots *delegue, ChangementsAlertes *changements)
{
    std::optional<eTypeDico> const type = DonneTypeDicoPourNomFichier(nomFichier);
    if (!type) {
        ReponseAjoutDico reponse;
        reponse.statut = ReponseAjoutDico::kTypeInconnu;
        return reponse;
    }
    return AjouteDicoAvecDonneesBase64(trace, contexte, base64, *type, kToujoursAjouter, limite, delegue, changements);
}

} // namespace dicoperso
