// The correction state kept with a document: what the user decided while
// correcting it (ignored detections and keys, harmonised variant sets, forced
// and shown languages), written into the state store or handed to the text
// agent, and read back when the document is opened again.
//
// A record is read whole into a fresh value before anything of it is applied,
// every count and length bounded by the bytes left: a torn, foreign or hostile
// record (an agent's buffer comes from another program) changes nothing, and
// the journal says why, never quoting the document. The decoding itself is
// EnregistrementEtatCorrection's.

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QLoggingCategory>
#include <QString>

#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/FichierAvecTampon.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/Synchro.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/EtatDocumentCorrection.h"
#include "libparlance/definitions/JeuDeVariantes.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/types/CleDM.h"
#include "libparlance/engine/CurseurBorne.h"

namespace {

// These warnings go to the Qt logging category named "Correcteur", so one logging rule on that
// name shows or hides them together.
Q_LOGGING_CATEGORY(lcEtatCorrection, "Correcteur")

using L = EnregistrementEtatCorrection;
// Passed to the store whenever a state file is opened or deleted, and used as the highest version
// accepted when slots are searched by text.
constexpr int32_t kVersionEtat = L::kVersion;
// A slot whose text block carries another version counts as having no stored text, so it can't be
// matched.
constexpr int32_t kVersionBlocTexte = L::kVersionBlocTexte;
// Language masks are sums of bits: 6 is 2 + 4, and 14 adds 8. A mask equal to its default is
// written as 0, and a 0 read back leaves the controller's value as it stands.
constexpr int32_t kLanguesActivesParDefaut = 6;
constexpr int32_t kLanguesAfficheesParDefaut = 14;
// Counted in UTF-16 units, not in characters.
constexpr std::size_t kLongueurDebutTexte = 1000;
// Access kinds of the state files.
constexpr int kAccesEcriture = nbk::Fichier::kEcriture;
constexpr int kAccesLecture = nbk::Fichier::kLecture;

// Default clock, used wherever horlogeEtat is not set. Setting horlogeEtat therefore moves the
// save interval and the deadline of the slot search together.
int64_t MillisecondesSysteme()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The text the engine files a sentence's ignored detections under (its
// document text without its trailing blanks).
nbk::ChaineN TexteIgnorees(Affichage const &affichage)
{
    // A display without a sentence gives an empty text instead of failing.
    Phrase const *phrase = affichage.DonnePhrase();
    return phrase != nullptr ? EtatDocumentCorrection::TexteDe(*phrase) : nbk::ChaineN();
}

// Lets a null host and a host without an agent be handled by one null test in the callers.
InterfaceAgentTexteur *AgentDe(InterfaceTexteur *texteur)
{
    return texteur != nullptr ? texteur->DonneAgentTexteur() : nullptr;
}

} // namespace

// ---- Reading ----

bool CtrlCorrecteur::DecodeEtatCorrection(unsigned char const *octets, uint64_t taille, EtatCorrectionLu &lu,
                                          std::string &raison) const
{
    // Keys of languages the preferences do not process are read and dropped.
    InterfaceRovavo *const interface =
        rovavo != nullptr ? rovavo : (ctrlCorr != nullptr ? ctrlCorr->DonneInterfaceRovavo() : nullptr);
    // A folder correction's engine keeps languages by zone, which its block holds.
    return EnregistrementEtatCorrection::Decode(octets, taille, interface, ctrlCorr, estMultiDocument, lu, raison);
}

// The buffer must be the very one lu was decoded from: etatMoteur and jeuxIgnores hold no data,
// only start and end offsets into it. The ignored keys need no engine and are restored even when
// ctrlCorr is null.
void CtrlCorrecteur::AppliqueEtatCorrection(EtatCorrectionLu const &lu, unsigned char const *octets, uint64_t taille)
{
    // Ignored cases and the engine's state come back: no display's states hold.
    Affichage::NoteChangementEtats();
    // A key already present is overwritten, and keys the record does not mention keep their state,
    // so applying adds to the map without emptying it.
    for (auto const &[filtre, cle] : lu.clesIgnorees)
        etatsGroupes[CleGroupeDetections{filtre, cle}] = ElementLDD::kIgnoree;
    if (ctrlCorr != nullptr) {
        // The range is half open: with 120 bytes, offsets 40 and 100 give the engine a cursor of
        // 60 bytes starting at byte 40. An empty range such as 0 and 0 means no engine state and
        // is skipped.
        auto const [debut, fin] = lu.etatMoteur;
        if (fin > debut && fin <= taille) {
            CurseurBorne bloc(octets + debut, fin - debut);
            ctrlCorr->LisEtatDocument(bloc);
        }
        // Each set gets a cursor over its own bytes, so how far one set is read does not shift the
        // start of the next. A range that is empty or runs past the buffer is skipped without
        // stopping the others.
        for (auto const &[debutJeu, finJeu] : lu.jeuxIgnores) {
            if (finJeu <= debutJeu || finJeu > taille)
                continue;
            CurseurBorne bloc(octets + debutJeu, finJeu - debutJeu);
            if (JeuDeVariantes *jeu = ctrlCorr->LisJeuDeVariantes(bloc)) {
                // The subscript creates a null entry for a set not seen before, and the reference
                // lets the new row be stored straight into it. A set already listed keeps its row,
                // which other lists may point to, and only its state changes.
                DetectionJeuDeVariantes *&ligne = jeuxDeVariantes[jeu];
                if (ligne == nullptr)
                    ligne = new DetectionJeuDeVariantes(jeu);
                ligne->MetsEtat(ElementLDD::kIgnoree, false, false);
            }
        }
    }
    // The languages the preferences allow; without a context, both bits of the default mask are
    // allowed.
    uint32_t const permises = contextePerso != nullptr ? contextePerso->DonnePrefsPrivees().LanguesActives() : 6u;
    if (lu.nbMasques >= 1) {
        uint32_t const m = lu.masqueActives;
        // The mask must be non-zero, hold no bit outside 6 and share at least one bit with the
        // allowed languages. If only 4 is allowed, a mask of 2 is refused, while 6 passes and is
        // stored whole, not cut down to 4.
        if (m != 0 && (m & ~6u) == 0 && (m & permises) != 0)
            languesActives = static_cast<int32_t>(m);
    }
    if (lu.nbMasques == 2) {
        uint32_t const m = lu.masqueAffichees;
        // Same three tests with the wider limit of 14. The requested and the shown languages are
        // set together, so they agree once the state is applied.
        if (m != 0 && (m & ~14u) == 0 && (m & permises) != 0) {
            languesAAfficher = static_cast<int32_t>(m);
            languesAffichees = static_cast<int32_t>(m);
        }
    }
}

// Reads, decodes and applies in that order, and returns true only when all three succeed.
// Otherwise raisonEtatRefuse holds the reason; origine serves only for the journal.
bool CtrlCorrecteur::LisEtatCorrectionDepuis(nbk::FluxEntree &flux, char const *origine)
{
    raisonEtatRefuse.clear();
    std::vector<unsigned char> octets;
    try {
        // The stream may have been left anywhere by whoever supplied it, and a record is only
        // meaningful from its first byte.
        flux.PositionneAuDebut();
        unsigned char bloc[65536];
        for (;;) {
            uint64_t const n = flux.Donne(sizeof bloc, bloc);
            if (n == 0)
                break;
            // Tested before the chunk is added, so the buffer never grows beyond kTailleMaxEtat.
            // The size logged for such a record is that of the chunks kept, not the full size of
            // the record.
            if (octets.size() + n > kTailleMaxEtat) {
                raisonEtatRefuse = "record too large";
                break;
            }
            octets.insert(octets.end(), bloc, bloc + n);
        }
    } catch (...) {
        raisonEtatRefuse = "unreadable record";
    }
    EtatCorrectionLu lu;
    // The reason doubles as the failure flag: if the reading loop set one, the partial bytes are
    // not decoded at all.
    if (raisonEtatRefuse.empty() && DecodeEtatCorrection(octets.data(), octets.size(), lu, raisonEtatRefuse)) {
        try {
            AppliqueEtatCorrection(lu, octets.data(), octets.size());
            return true;
        } catch (...) {
            raisonEtatRefuse = "the engine refused its state";
        }
    }
    qCWarning(lcEtatCorrection).noquote() << "correction state not applied (" << origine
                                          << "):" << QString::fromStdString(raisonEtatRefuse) << "," << octets.size()
                                          << "bytes";
    return false;
}

// Returns true only if a state was applied, so false covers both "nothing kept" and "record
// refused". The two are told apart by etatLu, which is set as soon as a record is found.
bool CtrlCorrecteur::LisEtatCorrection()
{
    // A document just attached: nothing of the previous one's state holds.
    identificateur = IdentificateurDocument();
    // SauveEtatCorrection relies on these two flags at closing to know whether an earlier state
    // exists that must be removed.
    etatLu = false;
    etatSauve = false;
    raisonEtatRefuse.clear();
    // The host's key of the document reaches the preferences whether or not
    // states are kept.
    if (InterfaceAgentTexteur *agent = AgentDe(texteur)) {
        UniChaine const cle = agent->DonneCleDocument();
        if (!cle.EstVide())
            if (PrefsQt *preferences = PrefsQt::InstanceSiExiste())
                preferences->MetsCleDocument(cle);
    }
    if (contextePerso == nullptr || ctrlCorr == nullptr)
        return false;
    PrefsLing const &prefs = contextePerso->DonnePrefsPrivees();
    // etatToujoursConserve overrides the user's preference here, as it does in
    // SauveEtatCorrection; the two tests must stay alike for what is saved to be read again.
    if (!prefs.DonneConserverDonneesEtatCorr() && !etatToujoursConserve)
        return false;
    try {
        InterfaceAgentTexteur *agent = AgentDe(texteur);
        // An agent that manages the state is the sole source: when it has none, the state files
        // are not tried in its place.
        if (agent != nullptr && agent->EtatCorrectionEstGereParTexteur()) {
            // The unique_ptr takes ownership of the buffer the agent returns and frees it on every
            // way out.
            std::unique_ptr<nbk::TamponMemoire> const tampon(agent->DonneDonneesEtatCorrection());
            if (tampon == nullptr)
                return false;
            // Set before the decoding, so that even a refused record is cleared at closing if
            // there is nothing left to keep.
            etatLu = true;
            return LisEtatCorrectionDepuis(*tampon, "agent");
        }
        std::vector<std::unique_ptr<nbk::FichierAvecTampon>> fichiers = OuvreFichiersEtat(kAccesLecture);
        if (fichiers.empty())
            return false;
        etatLu = true;
        // Only the first file that opened is read. Saving writes the same state under every
        // identifier, and the list begins with the host's identifier when there is one, then the
        // path.
        return LisEtatCorrectionDepuis(*fichiers.front(), "file");
    } catch (std::exception const &e) {
        qCWarning(lcEtatCorrection) << "correction state not read:" << e.what();
    } catch (...) {
        qCWarning(lcEtatCorrection) << "correction state not read";
    }
    return false;
}

// ---- Writing ----

namespace {

// The keys in state 2 of the map, grouped by prism in the map's order.
std::vector<std::pair<Filtre const *, std::vector<CleDM const *>>>
ClesIgnoreesParFiltre(std::map<CleGroupeDetections, int32_t> const &etats)
{
    // The result points into the map and copies no key, so it must be used before the map changes.
    std::vector<std::pair<Filtre const *, std::vector<CleDM const *>>> parFiltre;
    for (auto const &[cle, etat] : etats) {
        if (etat != ElementLDD::kIgnoree || cle.filtre == nullptr)
            continue;
        // A group opens whenever the prism differs from the previous one, which gives one group
        // per prism only while the map keeps the keys of a prism next to each other. Entries (A,
        // x), (A, y), (B, z) become A with x and y, then B with z.
        if (parFiltre.empty() || parFiltre.back().first != cle.filtre)
            parFiltre.emplace_back(cle.filtre, std::vector<CleDM const *>());
        parFiltre.back().second.push_back(&cle.cle);
    }
    return parFiltre;
}

} // namespace

void CtrlCorrecteur::EcrisDetectionsIgnorees(nbk::FluxSortie &flux) const
{
    EnregistrementEtatCorrection::EcrisDetectionsIgnorees(flux, ClesIgnoreesParFiltre(etatsGroupes), ctrlCorr);
}

// The sets are borrowed from jeuxDeVariantes, not owned by the result.
std::vector<JeuDeVariantes const *> CtrlCorrecteur::DonneJeuxIgnores() const
{
    std::vector<JeuDeVariantes const *> ignores;
    for (auto const &[jeu, ligne] : jeuxDeVariantes)
        if (jeu != nullptr && ligne != nullptr && ligne->DonneEtat() == ElementLDD::kIgnoree)
            ignores.push_back(jeu);
    return ignores;
}

void CtrlCorrecteur::EcrisJeuxDeVariantes(nbk::FluxSortie &flux) const
{
    EnregistrementEtatCorrection::EcrisJeuxDeVariantes(flux, DonneJeuxIgnores());
}

void CtrlCorrecteur::EcrisEtatCorrection(nbk::FluxSortie &flux)
{
    InterfaceAgentTexteur *agent = AgentDe(texteur);
    // Everything is gathered first and written by a single call. The key and set pointers placed
    // here refer to the controller's maps, so nothing may alter those maps before the call
    // returns.
    EtatCorrectionAEcrire etat;
    if (agent != nullptr)
        etat.cheminDocument = UniChaine(agent->DonneCheminDocument());
    // Only a document kept in a slot needs its text: it is found again by it.
    if (!identificateur.EstVide())
        etat.debutTexte = DonneDebutTexteDocument();
    etat.clesParFiltre = ClesIgnoreesParFiltre(etatsGroupes);
    if (ctrlCorr != nullptr)
        etat.etatMoteur = [this](nbk::FluxSortie &f) { ctrlCorr->EcrisEtatDocument(f); };
    etat.jeuxIgnores = DonneJeuxIgnores();
    // A default is written as 0, any other mask as it is: 6 gives 0, 2 gives 2. The reader ignores
    // 0, so a document left on the defaults does not pin them.
    etat.masqueActives = static_cast<uint32_t>(languesActives == kLanguesActivesParDefaut ? 0 : languesActives);
    etat.masqueAffichees =
        static_cast<uint32_t>(languesAAfficher == kLanguesAfficheesParDefaut ? 0 : languesAAfficher);
    EnregistrementEtatCorrection::Ecris(flux, etat, ctrlCorr);
}

// True when there is at least one ignored detection, engine state, ignored variant set or language
// choice worth a record. When it is false, SauveEtatCorrection writes nothing and may remove what
// was kept before.
bool CtrlCorrecteur::EtatCorrectionAConserver() const
{
    if (ADesDetectionsIgnorees())
        return true;
    if (ctrlCorr != nullptr && ctrlCorr->AEtatDocumentASauver())
        return true;
    for (auto const &[jeu, ligne] : jeuxDeVariantes)
        if (ligne != nullptr && ligne->DonneEtat() == ElementLDD::kIgnoree)
            return true;
    if (languesActives == kLanguesActivesParDefaut && languesAAfficher == kLanguesAfficheesParDefaut)
        return false;
    // An e-mail under the check has the check's languages: nothing the user chose.
    bool const vigimel = ctrlCorr != nullptr && ctrlCorr->EstAnalyseVigimelActive() && contextePerso != nullptr &&
                         static_cast<uint32_t>(languesActives) ==
                             contextePerso->DonnePrefsPrivees().LanguesActivesVigimel();
    return !vigimel;
}

void CtrlCorrecteur::SauveEtatCorrection(bool fermeture)
{
    // Counts the files closed successfully by this call alone, and pruning runs only if it is
    // above zero. The space limit is multiplied by 1,000,000, so 5 gives 5,000,000 bytes; negative
    // limits become 0 before the unsigned conversion, which would turn -1 into a huge limit.
    nbFichiersEtatEcrits = 0;
    if (contextePerso == nullptr)
        return;
    PrefsLing const &prefs = contextePerso->DonnePrefsPrivees();
    if (!prefs.DonneConserverDonneesEtatCorr() && !etatToujoursConserve)
        return;
    auto maintenant = [this] { return horlogeEtat ? horlogeEtat() : MillisecondesSysteme(); };
    try {
        InterfaceAgentTexteur *agent = AgentDe(texteur);
        bool const parAgent = agent != nullptr && agent->EtatCorrectionEstGereParTexteur();
        if (!EtatCorrectionAConserver()) {
            // With nothing to keep, a save during the session does nothing. At closing, the old
            // state is removed, but only if one was read or saved since the document was attached.
            if (!fermeture || (!etatLu && !etatSauve))
                return;
            if (parAgent) {
                // An agent has no delete call here: it is handed an empty buffer in place of the
                // old state.
                nbk::TamponMemoire vide(256);
                agent->EnvoieEtatCorrection(vide);
                return;
            }
            // Deletion goes through all identifiers, as saving does, otherwise a copy under
            // another identifier would come back at the next opening.
            for (IdentificateurEtat const &id : DonneIdentificateursDocument(kAccesEcriture))
                if (!id.identifiant.EstVide())
                    stockEtats.SupprimeEtat(id.identifiant, kVersionEtat, id.estEmplacement);
            return;
        }
        // Restarts the interval that SauveEtatCorrectionSiEcheance measures, counted from the
        // start of this save whichever caller asked for it.
        debutCorrection = maintenant();
        ignoreesModifiees = false;
        if (parAgent) {
            nbk::TamponMemoire tampon(256);
            EcrisEtatCorrection(tampon);
            // Writing leaves the buffer at its end; the agent is given it at the first byte.
            tampon.PositionneAuDebut();
            agent->EnvoieEtatCorrection(tampon);
            etatSauve = true;
            return;
        }
        // The same state goes to each identifier, so the document can be found again by its host
        // identifier or by its path alone.
        for (IdentificateurEtat const &id : DonneIdentificateursDocument(kAccesEcriture)) {
            if (id.identifiant.EstVide())
                continue;
            std::unique_ptr<nbk::FichierAvecTampon> fichier =
                stockEtats.OuvreFichierEtat(id.identifiant, kAccesEcriture, kVersionEtat, id.estEmplacement);
            if (fichier == nullptr) {
                qCWarning(lcEtatCorrection) << "correction state not saved: the state file could not be opened";
                continue;
            }
            // The inner handlers keep a failure on one file from preventing the write of the next.
            try {
                EcrisEtatCorrection(*fichier);
                // Buffered output can still fail when it is flushed, so a file counts as saved
                // only once closing it succeeds.
                if (fichier->Ferme()) {
                    ++nbFichiersEtatEcrits;
                    etatSauve = true;
                } else {
                    qCWarning(lcEtatCorrection) << "correction state not saved: the file could not be written";
                }
            } catch (std::exception const &e) {
                qCWarning(lcEtatCorrection) << "correction state not saved:" << e.what();
            } catch (...) {
                qCWarning(lcEtatCorrection) << "correction state not saved";
            }
        }
        // The folder keeps to its limits at all times, not only at closing.
        if (nbFichiersEtatEcrits > 0)
            stockEtats.Elague(uint64_t(std::max(prefs.DonneLimiteEspaceEtatCorr(), 0)) * 1000000ull,
                              uint64_t(std::max(prefs.DonneLimiteNbFichiersEtatCorr(), 0)),
                              prefs.DonneDureeDocAnonymeEtatCorr());
    } catch (std::exception const &e) {
        qCWarning(lcEtatCorrection) << "correction state not saved:" << e.what();
    } catch (...) {
        qCWarning(lcEtatCorrection) << "correction state not saved";
    }
}

void CtrlCorrecteur::SauveEtatCorrectionSiEcheance()
{
    if (contextePerso == nullptr || !ignoreesModifiees)
        return;
    PrefsLing const &prefs = contextePerso->DonnePrefsPrivees();
    int const intervalle = prefs.DonneIntervalleEnregEtatCorr();
    if (!prefs.DonneConserverDonneesEtatCorr() || intervalle <= 0)
        return;
    int64_t const maintenant = horlogeEtat ? horlogeEtat() : MillisecondesSysteme();
    // The interval is in seconds and the clock in milliseconds: an interval of 30 saves once
    // 30,000 ms have passed since debutCorrection.
    if (maintenant - debutCorrection >= int64_t(intervalle) * 1000)
        SauveEtatCorrection(false);
}

// ---- What the record and the displays ask ----

nbk::ChaineN CtrlCorrecteur::DonneDebutTexteDocument() const
{
    std::u16string texte;
    // Zones are joined without separator, and the loop stops after the one that reaches the limit.
    // With zones of 400, 700 and 300 units, the first two make 1100, the third is not fetched, and
    // the cut below leaves 1000.
    auto ajoute = [&texte](ListeZonesDeTexte const &zones) {
        for (std::shared_ptr<InterfaceQuorvelZoneDeTexte> const &zone : zones) {
            if (zone == nullptr)
                continue;
            nbk::ChaineN const z = zone->DonneTexte();
            texte.append(z.Prete());
            if (texte.size() >= kLongueurDebutTexte)
                break;
        }
    };
    // Zones already read are preferred to asking the host again. A host that is null or of another
    // type fails the cast, and the text is then empty.
    if (!zonesLues.empty()) {
        ajoute(zonesLues);
    } else if (auto *agent = dynamic_cast<InterfaceQuorvelAgentTexteur *>(texteur)) {
        ListeZonesDeTexte zones;
        agent->DonneZonesDeTexte(zones, ListeZonesDeTexte());
        ajoute(zones);
    }
    std::size_t n = std::min(texte.size(), kLongueurDebutTexte);
    // A cut after a high surrogate (D800 to DBFF) would leave half a character at the end, so it
    // is dropped: 1000 units become 999. A text that was not cut needs no such test.
    if (n < texte.size() && n > 0 && texte[n - 1] >= 0xD800 && texte[n - 1] <= 0xDBFF)
        --n;
    return nbk::ChaineN(std::u16string_view(texte).substr(0, n));
}

// The engine recognises an ignored detection by its absolute positions, its prism and the text of
// its sentence together, so all three must be built the same way as when it was ignored.
bool CtrlCorrecteur::EstDetectionIgnoreeDansMoteur(Detection const *detection) const
{
    if (ctrlCorr == nullptr || detection == nullptr)
        return false;
    Filtre const *filtre = detection->DonneFiltre();
    Affichage const *affichage = detection->DonneAffichage();
    if (filtre == nullptr || !filtre->PermetIgnorer() || affichage == nullptr)
        return false;
    // Asked for every detection a display builds: most documents have no
    // ignored detection, and the sentence's text is then not made.
    if (!ctrlCorr->ADesDetectionsIgnorees())
        return false;
    int debut = 0, fin = 0;
    detection->DonnePositionsAbsolues(debut, fin);
    return ctrlCorr->EstDetectionIgnoree(DetectionIgnoree(debut, fin, IdPrisme(filtre)), TexteIgnorees(*affichage));
}

// The engine files ignored detections under the sentence's text, so an edited sentence would lose
// them unless the filing is renamed along with it.
void CtrlCorrecteur::RenommeTexteDetectionsIgnorees(nbk::ChaineN const &ancien, nbk::ChaineN const &nouveau)
{
    if (ctrlCorr != nullptr)
        ctrlCorr->RenommeTexteDetectionsIgnorees(ancien, nouveau);
}

// Ignored cases live in two places, the group states here and the engine's own list; either one is
// enough.
bool CtrlCorrecteur::ADesDetectionsIgnorees() const
{
    for (auto const &[cle, etat] : etatsGroupes)
        if (etat == ElementLDD::kIgnoree)
            return true;
    return ctrlCorr != nullptr && ctrlCorr->ADesDetectionsIgnorees();
}

int CtrlCorrecteur::DonneEtatCleIgnoree(Filtre const *prisme, CleDM const &cle) const
{
    return DonneEtatGroupe(CleGroupeDetections{prisme, cle});
}

// ---- The document's state files ----

std::vector<IdentificateurEtat> CtrlCorrecteur::DonneIdentificateursDocument(int acces)
{
    // Builds the names the state goes by, best first: the host's identifier, then the path, and a
    // slot only if neither exists. Looking up a slot may also set identificateur, so this is not a
    // pure query.
    std::vector<IdentificateurEtat> ids;
    InterfaceAgentTexteur *agent = AgentDe(texteur);
    if (agent == nullptr)
        return ids;
    UniChaine const uid = agent->DonneUidDocument();
    if (!uid.EstVide())
        ids.push_back({IdentificateurDocument(uid, true), false});
    // A correction over several documents uses one fixed identifier instead of a path, after the
    // host's identifier if there is one.
    if (estMultiDocument) {
        ids.push_back({IdentificateurDocument(UniChaine(StockEtatsCorrection::kIdentifiantMultiDocument), false), false});
        return ids;
    }
    UniChemin const cheminDocument = agent->DonneCheminDocument();
    bool estDossier = false;
    // A path counts only if it names an existing file; a folder or a path not yet on disk is
    // treated as no path.
    if (!cheminDocument.EstVide() && nbk::Fichier::FichierExiste(cheminDocument, &estDossier) && !estDossier) {
        ids.push_back({IdentificateurDocument(cheminDocument, true), false});
    } else if (ids.empty()) {
        // A slot already held is used again, so repeated saves of an unnamed document do not each
        // take a new one.
        if (!identificateur.EstVide()) {
            ids.push_back({identificateur, true});
        } else if (contextePerso != nullptr && contextePerso->DonnePrefsPrivees().DonneConserverEtatCorrDocAnonyme()) {
            // Reading looks for the slot whose text resembles the document, while writing takes a
            // slot from the store. A fruitless search leaves identificateur empty, and the next
            // write then chooses one.
            IdentificateurDocument const emplacement =
                acces == kAccesLecture ? ChercheIdentificateurDocument() : stockEtats.ChoisisEmplacement();
            if (!emplacement.EstVide()) {
                // Remembering the slot also makes EcrisEtatCorrection include the document's
                // opening text, without which the slot could not be found again.
                identificateur = emplacement;
                ids.push_back({emplacement, true});
            }
        }
    }
    return ids;
}

// Identifiers that are empty or whose file does not open are left out, so the list may be shorter
// than the identifiers, or empty, but keeps their order.
std::vector<std::unique_ptr<nbk::FichierAvecTampon>> CtrlCorrecteur::OuvreFichiersEtat(int acces)
{
    std::vector<std::unique_ptr<nbk::FichierAvecTampon>> fichiers;
    for (IdentificateurEtat const &id : DonneIdentificateursDocument(acces)) {
        if (id.identifiant.EstVide())
            continue;
        if (auto fichier = stockEtats.OuvreFichierEtat(id.identifiant, acces, kVersionEtat, id.estEmplacement))
            fichiers.push_back(std::move(fichier));
    }
    return fichiers;
}

// Compares the opening text of the document with the one stored in each slot and returns the first
// that is similar. The result is empty when none matches or the time allowed runs out.
IdentificateurDocument CtrlCorrecteur::ChercheIdentificateurDocument()
{
    auto maintenant = [this] { return horlogeEtat ? horlogeEtat() : MillisecondesSysteme(); };
    int64_t const echeance = maintenant() + kDelaiRechercheEmplacementMs;
    nbk::ChaineN const courant = DonneDebutTexteDocument();
    for (IdentificateurDocument const &emplacement : stockEtats.DonneEmplacementsExistants()) {
        std::optional<nbk::ChaineN> enregistre;
        try {
            std::unique_ptr<nbk::FichierAvecTampon> fichier =
                stockEtats.OuvreFichierEtat(emplacement, kAccesLecture, kVersionEtat, true);
            if (fichier != nullptr) {
                // Only the start of a state is read: its version, path and text.
                int32_t version = 0;
                // The fields follow one another without offsets, so they must be read in the order
                // written. A version 3 state has no path and goes straight to the text block; a
                // version 2 state has no text and can't match.
                nbk::Serialiseur<int>::Lis(*fichier, &version);
                if (version >= 1 && version <= kVersionEtat) {
                    if (version >= 4) {
                        // Read only to move past it to the text block.
                        UniChaine chemin;
                        nbk::Serialiseur<UniChaine>::Lis(*fichier, &chemin);
                    }
                    if (version >= 3) {
                        int32_t bloc = 0;
                        nbk::Serialiseur<int>::Lis(*fichier, &bloc);
                        unsigned char present = 0;
                        nbk::Serialiseur<unsigned char>::Lis(*fichier, &present);
                        if (bloc == kVersionBlocTexte && present != 0)
                            enregistre = nbk::TamponMemoire::DecompresseChaineN(*fichier);
                    }
                }
            }
        } catch (...) {
            // An unreadable state is skipped.
            enregistre.reset();
        }
        // Time is checked after the reading and again after the comparison, as either may be slow.
        // A match is returned before the second check, so one found late still counts.
        if (maintenant() > echeance)
            return {};
        // An empty text on either side identifies nothing and is not compared.
        if (enregistre && !enregistre->EstVide() && !courant.EstVide()) {
            Synchro synchro = Synchro::SynchroDeCaracteres(courant, *enregistre);
            if (synchro.PhrasesSimilaires(false))
                return emplacement;
        }
        if (maintenant() > echeance)
            return {};
    }
    return {};
}
