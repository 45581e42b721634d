// Corrections the client applies: a correction of detections of a sentence
// (checked against the engine's own modification before the document
// changes), the choice of a reading of an ambiguous segment, and the
// unification of the text on one variant of a set of spellings.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <boost/uuid/uuid_io.hpp>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/results/Incoherences.h"
#include "libparlance/types/Correction.h"

namespace correcteur::async {

namespace {

using TexteAttribue = ZoneACorriger::TexteAttribue;
using P = TexteAttribue::P;

// The value DonneModeCorr gives for the style pane. A detection with this value makes
// AppliquerCorrectionSync refuse the whole action, whatever the other detections named beside it.
constexpr int kVoletStyle = 4;

// Error texts handed to ErreurSync or TermineSessionSync. Those for a client and engine that
// disagree serve as heads: the code appends the end of the sentence or the two lines of
// DescriptionDiff.
std::string const kMessageLongueurs = "Les paramètres `intervalle`, `intervalleAbsolu` et `texteOriginal` doivent "
                                      "avoir la même longueur.\n";
std::string const kMessagePhraseInvalide = "Identificateur de phrase invalide.\n";
std::string const kMessageTexteOriginal = "Le contenu du paramètre `texteOriginal` ne correspond pas au texte du "
                                          "serveur pour l'intervalle correspondant.\n";
std::string const kMessageResultats =
    "Impossible de trouver les résultats d'analyse pour la phrase spécifiée.\n";
std::string const kMessageVoletStyle =
    "Il est impossible d'appliquer ou d'annuler des suggestions de correction dans le volet style.\n";
std::string const kMessageDeuxVolets = "Il est impossible d'appliquer ou d'annuler des suggestions de correction "
                                       "dans deux volets simultannément.\n";
std::string const kMessageAucunVolet =
    "Il est impossible d'appliquer ou d'annuler des suggestions de correction dans aucun volet.\n";
std::string const kMessageJetonsDifferents = "Il est impossible d'appliquer ou d'annuler des suggestions de "
                                             "correction associées à des jetons différents.\n";
// Used in two cases: the stored results hold no analysis, or the tree could not be switched to the
// wanted spelling.
std::string const kMessageDureeDeVie =
    "Il y a un problème de durée de vie des résultats d'analyse. Bien qu'on utilise un weak_ptr ici, l'objet "
    "n'aurait pas dû perdre déjà tous ses propriétaires.\n";
// The sentence is left open here. The caller ends it in one of two ways, depending on whether the
// client's interval is empty.
std::string const kMessageSansChangement = "Impossible d'appliquer la correction demandée car celle-ci n'entraine "
                                           "aucun changement dans le texte du serveur, alors que ";
std::string const kMessageGraphie =
    "Le client et le serveur ne produisent pas la même graphie pour appliquer une correction.\n";
std::string const kMessageDiff =
    "Impossible d'appliquer la correction car le diff du serveur ne correspond pas à celui de l'interface.\n";
std::string const kMessageBalisage =
    "Impossible d'appliquer la correction car elle remplacerait du balisage masqué du texte.\n";

// The two lines that set the engine's change beside the client's; texte cuts
// the user's text (whole for the event, short for the log line).
template <class Coupe>
std::string DescriptionDiff(int64_t debutServeur, int64_t finServeur, nbk::ChaineN const &originalServeur,
                            nbk::ChaineN const &remplacementServeur, actions::AppliquerCorrection const &a,
                            Coupe const &texte)
{
    // Gives one line such as "Serveur-diff : [45, 48) : «mot»{3} : «mots»{4}". The count in braces
    // is taken on the full text, so it still tells the real length when texte has cut the
    // quotation short.
    auto const ligne = [&](char const *qui, int64_t debut, int64_t fin, nbk::ChaineN const &avant,
                           nbk::ChaineN const &apres) {
        return std::string("\t") + qui + " : [" + std::to_string(debut) + ", " + std::to_string(fin) + ") : «" +
               texte(avant) + "»{" + std::to_string(avant.Longueur()) + "} : «" + texte(apres) + "»{" +
               std::to_string(apres.Longueur()) + "}\n";
    };
    return ligne("Serveur-diff", debutServeur, finServeur, originalServeur, remplacementServeur) +
           ligne("Client-diff", a.intervalleAbsolu.borneDebut, a.intervalleAbsolu.borneFin, a.texteOriginal,
                 a.texte);
}

// Counts the blanks at the start: two for "  a", zero for an empty text. A text made of blanks
// alone is counted whole here and again by BlancsEnQueue.
std::size_t BlancsEnTete(std::u16string_view t)
{
    std::size_t n = 0;
    while (n < t.size() && UniCaractere::EstEspace(t[n]))
        ++n;
    return n;
}

// Same count from the end; the index t.size() - 1 - n cannot wrap because n stays below the size.
std::size_t BlancsEnQueue(std::u16string_view t)
{
    std::size_t n = 0;
    while (n < t.size() && UniCaractere::EstEspace(t[t.size() - 1 - n]))
        ++n;
    return n;
}

// The recorded corrections of a sentence after its stretch [debut, fin) took
// a text longer by delta: those before stay, those after move, and those the
// change reaches can no longer be restored on their own.
void DecaleCorrectionsFaites(std::vector<CorrectionFaite> &corrections, int64_t debut, int64_t fin, int64_t delta)
{
    // The predicate does two jobs: it tells which corrections to drop, and it moves the ones that
    // are kept. With an insertion at 8, a correction at [5, 8) stays; with one at 5, it moves;
    // with one at 6, it is dropped.
    std::erase_if(corrections, [&](CorrectionFaite &c) {
        if (c.fin <= debut)
            return false;
        // Starting right where the replaced stretch ends counts as after it. With [5, 8) replaced
        // and delta 2, a correction at [8, 11) becomes [10, 13).
        if (c.debut >= fin) {
            int64_t const d = int64_t(c.debut) + delta;
            int64_t const f = int64_t(c.fin) + delta;
            // A position that no longer fits 32 bits cannot be stored, so the correction is
            // forgotten rather than wrapped.
            if (d < 0 || f > INT32_MAX)
                return true;
            c.debut = static_cast<int32_t>(d);
            c.fin = static_cast<int32_t>(f);
            return false;
        }
        return true;
    });
}

} // namespace

// The moves are the changes of the leading blanks, of the trailing blanks and
// of the length between the replaced and the new text.
void DecaleDetectionsEnAttente(std::vector<correcteur::analyse::Detection> &detections,
                               actions::AppliquerCorrection const &a)
{
    // The shifts come from the action's two texts alone. Going from " mot" to "mots" gives tete
    // -1, queue 0 and longueur 0: the total length is unchanged, yet a detection starting on the
    // blank must still move, which is why three shifts are kept.
    std::u16string_view const nouveau = a.texte.Prete();
    std::u16string_view const ancien = a.texteOriginal.Prete();
    int64_t const tete = int64_t(BlancsEnTete(nouveau)) - int64_t(BlancsEnTete(ancien));
    int64_t const queue = int64_t(BlancsEnQueue(nouveau)) - int64_t(BlancsEnQueue(ancien));
    int64_t const longueur = int64_t(nouveau.size()) - int64_t(ancien.size());
    if (tete == 0 && queue == 0 && longueur == 0)
        return;
    // The detections' intervals and the context intervals of the pane
    // detections, as (start, end) of either kind.
    struct Bornes {
        int32_t *borneDebut;
        int32_t *borneFin;
    };
    // Holds pointers into the detections, so that both kinds of interval go through the same rules
    // and are changed in place. The vector of detections must not grow or shrink while these are
    // in use.
    std::vector<Bornes> intervalles;
    for (correcteur::analyse::Detection &d : detections) {
        intervalles.push_back({&d.intervalle.borneDebut, &d.intervalle.borneFin});
        // Detections of another kind have no context interval, and a pane detection may lack one.
        if (auto *volet = std::get_if<correcteur::analyse::DetectionVolet>(&d.genre))
            if (volet->intervalleContexte)
                intervalles.push_back({&volet->intervalleContexte->borneDebut, &volet->intervalleContexte->borneFin});
    }
    std::stable_sort(intervalles.begin(), intervalles.end(),
                     [](Bornes const &x, Bornes const &y) { return *x.borneDebut < *y.borneDebut; });
    // Positions relative to the sentence, like those of the waiting detections; the absolute
    // interval plays no part here.
    int64_t const a0 = a.intervalle.borneDebut;
    int64_t const b0 = a.intervalle.borneFin;
    // The sums are made in 64 bits and brought back to the nearest 32-bit value, so an extreme
    // shift saturates instead of wrapping.
    auto const borne = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    // Three cases. An interval that ends before the replaced text is left alone, one that contains
    // its start is stretched, and one that starts later is moved whole. With "mot" at [5, 8)
    // replaced by "mots", [0, 4) stays, [5, 8) becomes [5, 9) and [10, 12) becomes [11, 13).
    for (Bornes const &i : intervalles) {
        int64_t debut = *i.borneDebut;
        int64_t fin = *i.borneFin;
        if (debut <= a0 && a0 <= fin) {
            // The end follows the length; the trailing blanks count only when
            // the replaced text reaches the interval's end.
            if (debut == a0)
                debut += tete;
            // Blanks gained at the end stay outside the detection. With "mot" at [5, 8) replaced
            // by "mots ", longueur is 2 and queue is 1, so the end goes to 8 + 2 - 1 = 9, right
            // after the "s". If the interval reaches past the replaced text, the full length
            // counts.
            fin = int64_t(*i.borneFin) + longueur - (b0 >= *i.borneFin ? queue : 0);
        } else if (debut > a0) {
            debut += longueur;
            fin += longueur;
        }
        *i.borneDebut = borne(debut);
        *i.borneFin = borne(fin);
    }
}

// ---- Public members ----

void CorrecteurAsync::AppliquerCorrection(actions::AppliquerCorrection const &action)
{
    // The lambda holds its own copy of the action, so the caller's object may end before the
    // posted task runs.
    Poste([this, action] { AppliquerCorrectionSync(action); });
}

void CorrecteurAsync::AppliquerCorrection(Uuid const &idPhrase, correcteur::analyse::Intervalle<char> const &intervalle,
                                          correcteur::analyse::Intervalle<char> const &intervalleAbsolu,
                                          nbk::ChaineN const &texte, nbk::ChaineN const &texteOriginal,
                                          std::vector<int> const &idDetections, ActionCorrection typeAction)
{
    // Packs the separate arguments into the same action as the other overload. With changerArbre
    // false, the tree stays on the corrected spelling afterwards, and a change of tree is
    // announced by an event.
    actions::AppliquerCorrection a;
    a.idPhrase = idPhrase;
    a.intervalle = intervalle;
    a.intervalleAbsolu = intervalleAbsolu;
    a.texte = texte;
    a.texteOriginal = texteOriginal;
    a.idDetections.assign(idDetections.begin(), idDetections.end());
    a.typeAction = typeAction;
    a.changerArbre = false;
    AppliquerCorrection(a);
}

void CorrecteurAsync::ChangerAmbiguite(actions::ChangerAmbiguite const &action)
{
    // As for corrections, the action is copied into the posted task and the work is done by the
    // Sync method.
    Poste([this, action] { ChangerAmbiguiteSync(action); });
}

void CorrecteurAsync::ChangerAmbiguite(Uuid const &idPhrase, int idDetection)
{
    ChangerAmbiguite(actions::ChangerAmbiguite{idPhrase, idDetection});
}

void CorrecteurAsync::UnifierAvecVariante(actions::UnifierAvecVariante const &action)
{
    Poste([this, action] { UnifierAvecVarianteSync(action); });
}

void CorrecteurAsync::UnifierAvecVariante(Uuid const &idVariante)
{
    UnifierAvecVariante(actions::UnifierAvecVariante{idVariante});
}

// ---- Applying a correction ----

void CorrecteurAsync::AppliquerCorrectionSync(actions::AppliquerCorrection const &a)
{
    e->Compte(0);
    // Lengths in 64 bits: a reversed or wrapping interval cannot pass.
    int64_t const n = int64_t(a.intervalle.borneFin) - int64_t(a.intervalle.borneDebut);
    // Both intervals and the original text must have one length. An interval [10, 7) gives n = -3
    // and is refused here, so everything below can rely on n being zero or more.
    int64_t const nAbsolu = int64_t(a.intervalleAbsolu.borneFin) - int64_t(a.intervalleAbsolu.borneDebut);
    if (n < 0 || nAbsolu != n || int64_t(a.texteOriginal.Longueur()) != n) {
        ErreurSync(kMessageLongueurs);
        return;
    }
    if (!e->ctrlCorr) {
        ErreurSync(kMessagePhraseInvalide);
        return;
    }
    correcteur::incremental::ConteneurTexte &conteneur = e->ctrlCorr->DonneConteneurTexte();
    Phrase *phrase = conteneur.TrouvePhraseAvecUUID(a.idPhrase);
    // The cast gives null both for a sentence that was not found and for one of another type, so a
    // single test covers the two.
    auto *impl = dynamic_cast<PhraseImpl *>(phrase);
    if (impl == nullptr) {
        ErreurSync(kMessagePhraseInvalide);
        return;
    }
    // The client's interval must lie in the sentence before any of it is read.
    std::u16string_view const textePhrase = impl->DonneTexteTexteurInclBlancs().Prete();
    int64_t const debutRelatif = a.intervalle.borneDebut;
    // The bounds are tested first and the rest is skipped when they fail, since substr throws on a
    // start past the end. The text is then compared with what the client believes it replaces,
    // which catches an action built on an older state of the sentence.
    if (debutRelatif < 0 || debutRelatif + n > int64_t(textePhrase.size()) ||
        !nbk::ChaineN(textePhrase.substr(static_cast<std::size_t>(debutRelatif), static_cast<std::size_t>(n)))
             .Egal(a.texteOriginal, nbk::ChaineN::kMalgrayRien)) {
        ErreurSync(kMessageTexteOriginal);
        return;
    }
    // A correction made before the sentence was analysed again is restored
    // from what was recorded when it was made: the new analysis no longer
    // knows it.
    if (a.typeAction == ActionCorrection::Annuler && RetablirCorrectionFaiteSync(a, phrase))
        return;
    // From here on the correction is rebuilt from the last analysis of the sentence; without its
    // results there is nothing to compare the client's change with.
    auto const itResultats = e->resultatsLibparlanceParPhrase.find(a.idPhrase);
    if (itResultats == e->resultatsLibparlanceParPhrase.end()) {
        ErreurSync(kMessageResultats);
        return;
    }
    correcteur::analyse::ResultatsAnalyseLibparlance &resultats = itResultats->second;

    // Gathered over all the detections named: the errors to correct, the tokens they sit on, the
    // spelling to select and the pane. The checks after the loop need one pane and one token.
    std::vector<ErrInfo *> items;
    std::set<int> segments;
    int graphie = 0;
    std::optional<int> volet;
    for (int32_t id : a.idDetections) {
        // One identifier can lead to several entries, and all of them are taken.
        auto const [debut, fin] = resultats.detections.equal_range(id);
        for (auto entree = debut; entree != fin; ++entree) {
            correcteur::analyse::DetectionLibparlance const &d = entree->second;
            // An entry without an engine error has nothing to correct. If every entry is like
            // this, volet stays empty and the action is refused below.
            if (d.erreur == nullptr)
                continue;
            graphie = d.second;
            items.push_back(d.erreur);
            segments.insert(d.noJeton);
            int const v = ResAnalyseImpl::DonneModeCorr(d.type);
            if (v == kVoletStyle) {
                ErreurSync(kMessageVoletStyle);
                return;
            }
            // The first usable entry sets the pane; each later one must agree with it.
            if (!volet)
                volet = v;
            else if (*volet != v) {
                ErreurSync(kMessageDeuxVolets);
                return;
            }
        }
    }
    if (!volet) {
        ErreurSync(kMessageAucunVolet);
        return;
    }
    // The tree switch and DonneModifCorr below both take a single token. The set cannot be empty
    // here, because volet is set just after a token is inserted.
    if (segments.size() > 1) {
        ErreurSync(kMessageJetonsDifferents);
        return;
    }
    int const s = *segments.begin();
    // Keeps the analysis alive through the rest of the method, on its own count of owners.
    std::shared_ptr<ResAnalyse> const analyse = resultats.analyse;
    if (!analyse) {
        ErreurSync(kMessageDureeDeVie);
        return;
    }
    // Read before the switch below, since afterwards the current spelling is the requested one and
    // the way back would be lost.
    int const graphieAvant = analyse->DonneNoGraphieCourante(s);
    // The same flag is passed on as the silent one: a change of tree that will be undone at the
    // end is not announced to the client.
    bool const retablir = a.changerArbre;
    // The optional is tested for presence, not for its number: tree 0 is a success. On failure the
    // tree is not brought back, since retablirArbre does not exist yet.
    if (!ChangeArbreSiNecessaireSync(*analyse, resultats, phrase, a.idPhrase, s, graphie, retablir)) {
        ErreurSync(kMessageDureeDeVie);
        return;
    }
    bool const appliquer = a.typeAction == ActionCorrection::Appliquer;
    // The engine works out its own change, for applying or for undoing according to the last
    // argument. Nothing in the document has moved yet; the client's action is held against this
    // result first.
    ModifCorr const modification = analyse->DonneModifCorr(s, *volet, items, appliquer);
    // Steps that may fail from here still bring the tree back when asked.
    auto const retablirArbre = [&] {
        // Called on every way out from here. It does nothing unless the action asked for it, and
        // nothing either when the spelling is already the former one.
        if (retablir)
            ChangeArbreSiNecessaireSync(*analyse, resultats, phrase, a.idPhrase, s, graphieAvant, true);
    };

    // Two ways of quoting a text. The message is built twice with them, so the suffix is passed as
    // a callable and not as a finished string.
    auto const entier = [](nbk::ChaineN const &t) { return to_string(t); };
    auto const court = [](nbk::ChaineN const &t) { return ExtraitPourJournal(t); };
    // The event quotes the user's text whole, the log line cut short.
    auto const echoue = [&](std::string const &tete, auto const &suite) {
        std::string const message = tete + suite(entier);
        std::string const pourJournal = tete + suite(court);
        TermineSessionSync(message, true, __builtin_FILE(), __builtin_LINE(), &pourJournal);
    };

    // The engine finds no change to make. The client agrees only if its interval and its new text
    // are both empty: the correction is then marked and the end of the analysis is sent, with no
    // new cut of the text. Any other request is a disagreement and goes to echoue.
    if (!modification.valide) {
        if (n == 0) {
            if (a.texte.EstVide()) {
                ++e->versionDocument;
                analyse->MarqueCorrection(s, *volet, items, !appliquer);
                EnvoieFinAnalyseSync();
            } else {
                echoue(kMessageSansChangement, [&](auto const &texte) {
                    return "la chaine de remplacement proposée par l'interface n'est pas vide (\"" + texte(a.texte) +
                           "\").\n";
                });
            }
        } else {
            // There is no engine change to show, so its line is given empty texts and the interval
            // [0, 0).
            echoue(kMessageSansChangement, [&](auto const &texte) {
                return "l'intervalle de remplacement proposé par l'interface n'est pas vide.\n" +
                       DescriptionDiff(0, 0, nbk::ChaineN(), nbk::ChaineN(), a, texte);
            });
        }
        retablirArbre();
        return;
    }

    // The engine's positions count from the start of the zone, the client's first interval from
    // the start of the sentence. With the sentence at 40 and a change at [45, 48), debutModif is 5
    // and finModif is 8.
    int32_t const d = phrase->DonneDebutPhDsTexteur();
    int32_t const indexZone = phrase->IndexZone();
    int64_t const debutModif = int64_t(modification.debutTexteur) - d;
    int64_t const finModif = int64_t(modification.finTexteur) - d;
    nbk::ChaineN originalServeur;
    // This runs before the intervals are compared, so the engine's stretch may still lie outside
    // the sentence. In that case originalServeur stays empty, which matters only for the message,
    // as the comparison below then fails.
    if (debutModif >= 0 && debutModif <= finModif && finModif <= int64_t(textePhrase.size()))
        originalServeur = nbk::ChaineN(
            textePhrase.substr(static_cast<std::size_t>(debutModif), static_cast<std::size_t>(finModif - debutModif)));
    nbk::ChaineN const remplacementServeur(modification.remplacement.Texte());
    // The word processor's positions of the sentence's zone, as the client
    // builds its action from the engine's change.
    int64_t const debutAbsolu = modification.debutTexteur;
    int64_t const finAbsolu = modification.finTexteur;
    auto const diff = [&](auto const &texte) {
        return DescriptionDiff(debutAbsolu, finAbsolu, originalServeur, remplacementServeur, a, texte);
    };
    // The client may send letters with separate accents: its text is tried as it is, then in
    // composed form (NFC). The text written into the document later is the client's own.
    bool const memeGraphie = a.texte.Egal(remplacementServeur, nbk::ChaineN::kMalgrayRien) ||
                             a.texte.NormaliseNFC().Egal(remplacementServeur, nbk::ChaineN::kMalgrayRien);
    if (!memeGraphie) {
        echoue(kMessageGraphie, diff);
        retablirArbre();
        return;
    }
    // Both pairs of bounds must match, relative to the sentence and to the zone. A client that has
    // the sentence at another place fails on the second pair even if the first is right.
    if (a.intervalle.borneDebut != debutModif || a.intervalle.borneFin != finModif ||
        a.intervalleAbsolu.borneDebut != debutAbsolu || a.intervalleAbsolu.borneFin != finAbsolu) {
        echoue(kMessageDiff, diff);
        retablirArbre();
        return;
    }
    // The filters hand the engine the zone with its markup masked in place:
    // a change over a masked character would overwrite the markup in the
    // client's text.
    if (!RemplacableDansLaZoneSync(indexZone, int64_t(d) + debutModif, int64_t(d) + finModif)) {
        ErreurSync(kMessageBalisage);
        retablirArbre();
        return;
    }
    // The scope and the journal below need an iterator on this very sentence, so one that lands on
    // a neighbour is refused too. This is the last check before the document changes.
    correcteur::incremental::IterateurPhrases const it = conteneur.DonneIterateurPhrases(phrase);
    if (it == conteneur.FinTexte() || it.DonnePhrase() != phrase) {
        ErreurSync("La phrase " + boost::uuids::to_string(a.idPhrase) + " n'a pas pu être trouvée.\n");
        retablirArbre();
        return;
    }

    // Taken before the engine changes the sentence: it is the number of characters that the new
    // sentence will replace in the filtered text.
    int32_t const longueurAvant = phrase->DonneLgDansTexteurInclBlancs();
    // Growth of the text, negative when it shrinks: 5 characters put over n = 3 give 2. The
    // sentences, zones and recorded corrections that follow are moved by this amount.
    int32_t const delta = static_cast<int32_t>(int64_t(a.texte.Longueur()) - n);
    // The corrections already made in the sentence, moved past this one, and
    // this one when it is made (not restored), to be restored later.
    std::vector<CorrectionFaite> faites;
    // The list is moved out and its entry erased, because the recorded sentence text is about to
    // become outdated. ReporteCorrectionsFaitesSync files the survivors again after the new cut.
    if (CorrectionsFaitesPhrase *recues = CorrectionsFaitesValidesSync(a.idPhrase, phrase)) {
        faites = std::move(recues->corrections);
        e->correctionsFaites.erase(a.idPhrase);
    }
    DecaleCorrectionsFaites(faites, debutModif, finModif, delta);
    // Added after the shift above, which would have dropped it for overlapping the changed
    // stretch. Its interval is measured on the new text: 5 characters put over [5, 8) are recorded
    // as [5, 10), with the old text kept for the way back.
    if (appliquer)
        faites.push_back(CorrectionFaite{a.idPhrase, a.idDetections, static_cast<int32_t>(debutModif),
                                         static_cast<int32_t>(debutModif + int64_t(a.texte.Longueur())), a.texte,
                                         originalServeur});
    // Written while the sentence still holds its old text. The list of identifiers cannot be empty
    // at this point, since at least one of them led to a detection.
    JournaliseCorrectionSync(it, a.idDetections.front(), modification, a.texte);
    {
        correcteur::incremental::ConteneurTexte::StChangeChoixGraphie portee(conteneur, it);
        // The later sentences of the zone, to move only those the engine
        // left where they were.
        std::vector<std::pair<PhraseImpl *, int32_t>> suivantes;
        for (Phrase *p = phrase->DonnePhraseSuiv(); p != nullptr && p->IndexZone() == indexZone;
             p = p->DonnePhraseSuiv())
            if (auto *q = dynamic_cast<PhraseImpl *>(p))
                suivantes.emplace_back(q, q->DonneDebutPhDsTexteur());
        // The starts of the later sentences had to be read before these two calls, so that the
        // loop further down can tell which ones have moved.
        impl->ChangeLaGraphieDansCorrecteur(modification);
        impl->ChangeLaGraphieDansTexteur(modification, a.texte);

        // The sentence as it reads once corrected, trailing blanks included.
        nbk::ChaineN const nouveau = impl->DonneTexteTexteur(true);
        if (indexZone >= 0 && static_cast<std::size_t>(indexZone) < e->texteACorriger.Zones.size()) {
            auto const z = static_cast<std::size_t>(indexZone);
            // The client's text takes the change alone: the sentence the
            // engine holds is the filtered one, its markup masked.
            e->texteACorriger.Zones[z].Texte.Remplace(static_cast<P>(int64_t(d) + debutModif),
                                                      static_cast<P>(finModif - debutModif), a.texte);
            // The filtered text takes the whole sentence instead of the change alone: for a
            // sentence of 20 characters at 40 that grows by 2, the 20 characters from 40 give way
            // to 22.
            if (z < e->texteFiltray.Zones.size())
                e->texteFiltray.Zones[z].Texte.Remplace(static_cast<P>(d), static_cast<P>(longueurAvant), nouveau);
            AppliquerDecalageSync(z, z, delta);
            // The end of the zone was just updated on the client's text; the filtered text must
            // carry the same one.
            if (z < e->texteFiltray.Zones.size())
                e->texteFiltray.Zones[z].Fin = e->texteACorriger.Zones[z].Fin;
            // Detections still waiting to be sent for this sentence were placed on the old text
            // and must follow the change.
            auto const attente = e->detectionsComplementairesEnAttente.find(a.idPhrase);
            if (attente != e->detectionsComplementairesEnAttente.end())
                DecaleDetectionsEnAttente(attente->second.detections, a);
            // A sentence whose start differs from the one noted was already moved by the engine;
            // moving it again would count delta twice.
            if (delta != 0)
                for (auto const &[q, debutAvant] : suivantes)
                    if (q->DonneDebutPhDsTexteur() == debutAvant)
                        q->DecaleDebutPh(delta);
        }
        ++e->versionDocument;
        // Notes the choice of spelling on the analysis tied to the sentence: the current spelling
        // when applying, -1 when undoing.
        if (it->analyse)
            it->analyse->ChangeChoixGraphie(s, appliquer ? analyse->DonneNoGraphieCourante(s) : -1);
        analyse->MarqueCorrection(s, *volet, items, !appliquer);
    }
    // Done once the scope above has closed and before the new cut, while this sentence and its
    // results are still the ones the method holds.
    retablirArbre();
    // The corrected sentence is analysed again, as an edit of the client's
    // would be: the correction can bring or end other detections, and the
    // version it opened ends with its own FinAnalyse.
    if (e->enFermeture.load())
        return;
    // Its text already is the new one: the cut would keep it as it is.
    impl->ForceRecorrection();
    // The edit position is the one in the zone, and d is the sentence's start before the cut, from
    // which the stretches in faites are counted.
    RecoupeApresCorrectionSync({phrase}, a.idPhrase, indexZone, d, modification.debutTexteur, delta,
                               std::move(faites));
}

bool CorrecteurAsync::RemplacableDansLaZoneSync(int32_t indexZone, int64_t debut, int64_t fin) const
{
    // With no such zone in one of the two texts there is nothing to compare, and the change is not
    // held back.
    if (indexZone < 0 || static_cast<std::size_t>(indexZone) >= e->texteFiltray.Zones.size() ||
        static_cast<std::size_t>(indexZone) >= e->texteACorriger.Zones.size())
        return true;
    auto const z = static_cast<std::size_t>(indexZone);
    std::u16string_view const filtre = e->texteFiltray.Zones[z].Texte.Chaine().Prete();
    std::u16string_view const client = e->texteACorriger.Zones[z].Texte.Chaine().Prete();
    // Tested before the 32-bit casts further down and before any character is read.
    if (debut < 0 || fin < debut || fin > int64_t(filtre.size()))
        return false;
    // A masked character stands for markup; one that differs from the
    // client's was converted from it (an entity, a command's accent).
    auto const masque = [&](int64_t i) {
        // Positions outside the filtered text are not masked. An insertion at the very start or
        // end of a zone therefore passes the test on its two neighbours.
        if (i < 0 || i >= int64_t(filtre.size()))
            return false;
        char16_t const c = filtre[static_cast<std::size_t>(i)];
        // Three signs of a mask: one of the two control characters, a position past the end of the
        // client's text, or a character that differs between the two texts at the same position.
        return c == u'\u0007' || c == u'\u0011' || i >= int64_t(client.size()) ||
               client[static_cast<std::size_t>(i)] != c;
    };
    for (int64_t i = debut; i < fin; ++i)
        if (masque(i))
            return false;
    // An insertion between two masked characters lands inside the markup.
    if (debut == fin && masque(debut - 1) && masque(debut))
        return false;
    // Without a filter chain for the zone, the character tests above are the whole answer.
    if (z >= e->chainesFiltres.size() || !e->chainesFiltres[z])
        return true;
    try {
        auto const &mappeur = e->chainesFiltres[z]->Mappeur();
        // A chain built before corrections changed the zone no longer maps it.
        if (int64_t(mappeur.LongueurInterne()) != int64_t(filtre.size()))
            return true;
        // The chain has the last word, on the half-open interval in its internal positions.
        return mappeur.IntervalleInterneRemplacable({static_cast<int32_t>(debut), static_cast<int32_t>(fin)});
    } catch (std::bad_alloc const &) {
        // Running out of memory is passed on to the caller; any other exception of the chain
        // counts as a refusal, so the document is left unchanged.
        throw;
    } catch (...) {
        return false;
    }
}

void CorrecteurAsync::RecoupeApresCorrectionSync(std::set<Phrase *> const &touchees, Uuid const &idPhrase,
                                                 int32_t indexZone, int32_t debutPhrase, int32_t positionEdition,
                                                 int32_t delta, std::vector<CorrectionFaite> corrections)
{
    // The edit as a document position and a growth: a zone that starts at 100, with an edit at 45
    // in it and a delta of 2, gives (145, 2). It stays empty when the zone is unknown.
    std::optional<std::pair<unsigned, int>> edition;
    if (indexZone >= 0 && static_cast<std::size_t>(indexZone) < e->bornesZones.size())
        edition = std::pair<unsigned, int>{
            static_cast<unsigned>(int64_t(e->bornesZones[static_cast<std::size_t>(indexZone)].debut) +
                                  positionEdition),
            delta};
    ChangementsTexte changements;
    changements.ComparePositions = true;
    changements.NotifieSansChangement = true;
    changements.Edition = edition;
    e->ctrlCorr->PrendsTexteACorrigerAvecChangements(e->texteFiltray, e->phrases, touchees, changements);
    // Has to follow the cut, because the corrections are filed by position under whichever
    // sentences now exist, and those may have other identifiers.
    ReporteCorrectionsFaitesSync(indexZone, debutPhrase, std::move(corrections));
    // The journal goes on with the sentence under the identifier it knows.
    if (auto const journalisee = e->phrasesJournalisees.find(idPhrase); journalisee != e->phrasesJournalisees.end())
        if (PhraseImpl const *p = PhraseTenantSync(indexZone, positionEdition, positionEdition);
            p != nullptr && p->DonneUUID() != idPhrase) {
            // Copied before the erase, which destroys the entry it comes from. The key becomes the
            // new sentence's identifier while the journal's own identifier stays the same across
            // repeated cuts.
            Uuid const idJournal = journalisee->second;
            e->phrasesJournalisees.erase(journalisee);
            e->phrasesJournalisees.insert_or_assign(p->DonneUUID(), idJournal);
        }
    ReparsLAnalyseSync();
}

// Finds the sentence that holds the whole stretch, its trailing blanks included, or gives null
// when the stretch runs over two sentences or lies in another zone.
PhraseImpl const *CorrecteurAsync::PhraseTenantSync(int32_t indexZone, int64_t debut, int64_t fin) const
{
    // Keeps the cast to 32 bits below within range.
    if (debut < 0 || fin < debut || fin > INT32_MAX)
        return nullptr;
    // The sentence that ends after the stretch's start (the last one when
    // none does), or the one before it when the stretch lies in that one's
    // trailing blanks.
    std::shared_ptr<Phrase> const trouvee =
        e->ctrlCorr->DonnePhrasePourPosition(indexZone, static_cast<int32_t>(debut), true);
    for (Phrase const *p : {trouvee.get(), trouvee ? trouvee->DonnePhrasePrec() : nullptr}) {
        auto const *impl = dynamic_cast<PhraseImpl const *>(p);
        if (impl == nullptr || impl->IndexZone() != indexZone)
            continue;
        int64_t const debutP = impl->DonneDebutPhDsTexteur();
        // The end of the sentence is allowed as the end of the stretch: one that starts at 40 with
        // 20 characters holds [45, 60) but not [45, 61).
        if (debut >= debutP && fin <= debutP + int64_t(impl->DonneTexteTexteurInclBlancs().Longueur()))
            return impl;
    }
    return nullptr;
}

// ---- Restoring a recorded correction ----

CorrectionsFaitesPhrase *CorrecteurAsync::CorrectionsFaitesValidesSync(Uuid const &idPhrase, Phrase const *phrase)
{
    // Returns the corrections recorded for the sentence if they still describe its present text,
    // and otherwise forgets them. Looking can therefore erase the entry, and a later call for the
    // same sentence finds nothing.
    auto const it = e->correctionsFaites.find(idPhrase);
    if (it == e->correctionsFaites.end())
        return nullptr;
    // An edit that kept the sentence's identifier changed its text: what was
    // recorded no longer describes it.
    auto const *impl = dynamic_cast<PhraseImpl const *>(phrase);
    if (impl == nullptr || !(impl->DonneTexteTexteurInclBlancs() == it->second.textePhrase)) {
        e->correctionsFaites.erase(it);
        return nullptr;
    }
    // Points into the table: a caller must take what it needs before it erases the entry, as
    // AppliquerCorrectionSync and RetablirCorrectionFaiteSync do.
    return &it->second;
}

// Turns positions in the old sentence into positions in the zone, then into positions in the new
// sentence. With the old start at 40, [5, 10) is [45, 50) in the zone; if the sentence there now
// starts at 43, it is filed as [2, 7).
void CorrecteurAsync::ReporteCorrectionsFaitesSync(int32_t indexZone, int32_t debutPhrase,
                                                   std::vector<CorrectionFaite> corrections)
{
    for (CorrectionFaite &c : corrections) {
        int64_t const debut = int64_t(debutPhrase) + c.debut;
        int64_t const fin = int64_t(debutPhrase) + c.fin;
        PhraseImpl const *impl = PhraseTenantSync(indexZone, debut, fin);
        // A stretch split between two sentences by the new cut has no single place any more, so
        // its correction is given up.
        if (impl == nullptr)
            continue;
        int64_t const debutP = impl->DonneDebutPhDsTexteur();
        std::u16string_view const texte = impl->DonneTexteTexteurInclBlancs().Prete();
        std::size_t const i = static_cast<std::size_t>(debut - debutP);
        // The stretch must still read as the correction left it.
        if (!(nbk::ChaineN(texte.substr(i, static_cast<std::size_t>(fin - debut))) == c.texteCorrige))
            continue;
        c.debut = static_cast<int32_t>(debut - debutP);
        c.fin = static_cast<int32_t>(fin - debutP);
        // Creates the entry on first use. The text stored with it is what
        // CorrectionsFaitesValidesSync later compares with the sentence to decide whether these
        // positions still hold.
        CorrectionsFaitesPhrase &faites = e->correctionsFaites[impl->DonneUUID()];
        faites.textePhrase = impl->DonneTexteTexteurInclBlancs();
        faites.corrections.push_back(std::move(c));
    }
}

// Builds the action that undoes a recorded correction, without applying it. An empty result means
// there is no usable record for these detections.
std::optional<actions::AppliquerCorrection>
CorrecteurAsync::DonneRetablissementSync(Uuid const &idPhrase, std::vector<int32_t> const &idDetections,
                                         std::optional<Uuid> const &idPhraseCorrigee)
{
    if (!e->ctrlCorr)
        return std::nullopt;
    Phrase *phrase = e->ctrlCorr->DonneConteneurTexte().TrouvePhraseAvecUUID(idPhrase);
    CorrectionsFaitesPhrase *faites = phrase != nullptr ? CorrectionsFaitesValidesSync(idPhrase, phrase) : nullptr;
    if (faites == nullptr)
        return std::nullopt;
    // The latest correction of these detections.
    auto const c = std::find_if(faites->corrections.rbegin(), faites->corrections.rend(), [&](CorrectionFaite const &x) {
        // The identifiers must be the same ones in the same order. When idPhraseCorrigee is given,
        // the correction must also have been made under that sentence identifier, which can differ
        // from the present one after a new cut.
        return x.idDetections == idDetections && (!idPhraseCorrigee || *idPhraseCorrigee == x.idPhraseCorrigee);
    });
    if (c == faites->corrections.rend())
        return std::nullopt;
    int32_t const d = phrase->DonneDebutPhDsTexteur();
    actions::AppliquerCorrection a;
    a.idPhrase = idPhrase;
    a.intervalle = {c->debut, c->fin};
    // From the sentence's start in the zone: with d = 40, a correction at [5, 10) gives [45, 50).
    a.intervalleAbsolu = {d + c->debut, d + c->fin};
    // The two texts trade places: what the correction wrote is now the text to replace, and what
    // it replaced is the text to put back.
    a.texte = c->texteOriginal;
    a.texteOriginal = c->texteCorrige;
    a.idDetections = idDetections;
    a.typeAction = ActionCorrection::Annuler;
    a.changerArbre = false;
    return a;
}

// False means no record fits, and the caller goes on with the analysis results. True means the
// request was dealt with here, an error being one of the outcomes, and the caller must stop.
bool CorrecteurAsync::RetablirCorrectionFaiteSync(actions::AppliquerCorrection const &a, Phrase *phrase)
{
    CorrectionsFaitesPhrase *faites = CorrectionsFaitesValidesSync(a.idPhrase, phrase);
    if (faites == nullptr)
        return false;
    // Identifiers and interval must both fit, so that two corrections of the same detections are
    // told apart by their place.
    auto const c = std::find_if(faites->corrections.begin(), faites->corrections.end(), [&](CorrectionFaite const &x) {
        return x.idDetections == a.idDetections && x.debut == a.intervalle.borneDebut && x.fin == a.intervalle.borneFin;
    });
    if (c == faites->corrections.end())
        return false;
    // A copy, because the entry that holds the original is erased before the texts are put into
    // the diff.
    CorrectionFaite const faite = *c;
    int32_t const d = phrase->DonneDebutPhDsTexteur();
    int32_t const indexZone = phrase->IndexZone();
    auto const diff = [&](auto const &texte) {
        return DescriptionDiff(int64_t(d) + faite.debut, int64_t(d) + faite.fin, faite.texteCorrige,
                               faite.texteOriginal, a, texte);
    };
    // As for the engine's own change: the event quotes the user's text whole,
    // the log line cut short.
    auto const echoue = [&](std::string const &tete) {
        std::string const message = tete + diff([](nbk::ChaineN const &t) { return to_string(t); });
        std::string const pourJournal = tete + diff([](nbk::ChaineN const &t) { return ExtraitPourJournal(t); });
        TermineSessionSync(message, true, __builtin_FILE(), __builtin_LINE(), &pourJournal);
    };
    // Same two tries as for the engine's change: the client's text as it is, then in composed
    // form.
    if (!a.texte.Egal(faite.texteOriginal, nbk::ChaineN::kMalgrayRien) &&
        !a.texte.NormaliseNFC().Egal(faite.texteOriginal, nbk::ChaineN::kMalgrayRien)) {
        echoue(kMessageGraphie);
        return true;
    }
    // The relative interval was matched in the search above; here the place in the zone is checked
    // too.
    if (int64_t(a.intervalleAbsolu.borneDebut) != int64_t(d) + faite.debut ||
        int64_t(a.intervalleAbsolu.borneFin) != int64_t(d) + faite.fin) {
        echoue(kMessageDiff);
        return true;
    }
    if (indexZone < 0 || static_cast<std::size_t>(indexZone) >= e->bornesZones.size()) {
        ErreurSync(kMessagePhraseInvalide);
        return true;
    }
    // Adds up to a position in the document: a zone at 100, a sentence at 40 in it and a
    // correction at 5 give 145.
    int64_t const debut = int64_t(e->bornesZones[static_cast<std::size_t>(indexZone)].debut) + d + faite.debut;
    int64_t const longueur = int64_t(faite.fin) - faite.debut;
    // Computed in 64 bits so that the casts made for the diff cannot wrap.
    if (debut < 0 || debut + longueur > INT32_MAX) {
        ErreurSync(kMessagePhraseInvalide);
        return true;
    }
    // The other corrections of the sentence stay restorable, moved past this
    // one.
    std::vector<CorrectionFaite> autres;
    // The others are moved out before the entry is erased. The one being restored is left behind
    // and not recorded again.
    for (auto x = faites->corrections.begin(); x != faites->corrections.end(); ++x)
        if (x != c)
            autres.push_back(std::move(*x));
    e->correctionsFaites.erase(a.idPhrase);
    // Restoring "mot" over "mots" gives 3 - 4 = -1, and corrections later in the sentence move
    // back by one.
    int32_t const delta = static_cast<int32_t>(int64_t(a.texte.Longueur()) - longueur);
    DecaleCorrectionsFaites(autres, faite.debut, faite.fin, delta);

    // The stretch to replace is described by the corrected text that was recorded, and the new
    // text is the client's.
    Diff changement;
    changement.intervalle = {Coord1D(static_cast<int32_t>(debut)), Coord1D(static_cast<int32_t>(debut + longueur))};
    changement.texte = a.texte;
    changement.texteOriginal = faite.texteCorrige;
    std::set<Phrase *> touchees{phrase};
    // When the change is refused, the method ends without a new version or a new cut. It still
    // answers true: the record was found, so the engine's own undo must not be tried after it.
    if (!AppliquerDiffSync(changement, touchees))
        return true;
    ++e->versionDocument;
    // Here the filtered text is rebuilt from the client's text, where a correction by the engine
    // patches it in place.
    e->texteFiltray = AppliquerFiltreCorrectionSync(e->filtreCorrection, e->texteACorriger);
    if (e->enFermeture.load())
        return true;
    // d and the recorded start date from before the change. Both stay right, since the text ahead
    // of the stretch did not move.
    RecoupeApresCorrectionSync(touchees, a.idPhrase, indexZone, d, d + faite.debut, delta, std::move(autres));
    return true;
}

// Selects the given spelling of a token and returns the number of the resulting tree, or nothing
// after reporting an error. When silencieux is set, no event tells the client of the change.
std::optional<int> CorrecteurAsync::ChangeArbreSiNecessaireSync(
    ResAnalyse &analyse, correcteur::analyse::ResultatsAnalyseLibparlance const &resultats, Phrase *phrase,
    Uuid const &idPhrase, int segment, int graphie, bool silencieux)
{
    // Already on this spelling: no change and no event, and the current analysis number is
    // returned.
    if (graphie == analyse.DonneNoGraphieCourante(segment))
        return analyse.DonneNoAnalyseCourant(segment);
    correcteur::incremental::ConteneurTexte &conteneur = e->ctrlCorr->DonneConteneurTexte();
    correcteur::incremental::IterateurPhrases const it = conteneur.DonneIterateurPhrases(phrase);
    std::optional<int> arbre;
    if (it != conteneur.FinTexte() && it.DonnePhrase() == phrase) {
        // The choice made inside the token comes back as k, which DonneIndexGlobal turns into the
        // identifier of a tree of the sentence.
        int const k = conteneur.ChangeChoixAmbiguite(it, segment, graphie);
        arbre = analyse.DonneIndexGlobal(segment, k, resultats);
    }
    // Reached when the iterator is not on this sentence or when k has no identifier in the
    // results.
    if (!arbre) {
        ErreurSync(std::string("Impossible de trouver l'identificateur du nouvel arbre d'analyse choisi.\n"));
        return std::nullopt;
    }
    if (!silencieux) {
        evenements::ChangeArbreAnalyse ev;
        ev.idPhrase = idPhrase;
        ev.idArbre = *arbre;
        AjoutEvenementJournal(std::move(ev));
    }
    return arbre;
}

// Selects an analysis by its number within the token, and returns the number that is current at
// the end. That is not always the one asked for, so a caller has to compare.
std::optional<int> CorrecteurAsync::ChangeAnalyseSiNecessaireSync(
    ResAnalyse &analyse, correcteur::analyse::ResultatsAnalyseLibparlance const &resultats, Phrase *phrase,
    Uuid const &idPhrase, int segment, int noAnalyse, Uuid const &idAnalyseDetaillee, bool silencieux)
{
    int index = 0;
    int nombre = 0;
    analyse.TrouveIndexEtNbAnalyses(segment, index, nombre);
    // A token without analyses gives nothing, and no error is reported.
    if (nombre <= 0)
        return std::nullopt;
    if (noAnalyse == index)
        return index;
    correcteur::incremental::ConteneurTexte &conteneur = e->ctrlCorr->DonneConteneurTexte();
    correcteur::incremental::IterateurPhrases const it = conteneur.DonneIterateurPhrases(phrase);
    if (it != conteneur.FinTexte() && it.DonnePhrase() == phrase)
        conteneur.ChangeAnalyse(it, segment, noAnalyse, !silencieux);
    // Read again rather than assumed: the change may have been skipped above or may have led
    // elsewhere, and the index found now is the one returned.
    analyse.TrouveIndexEtNbAnalyses(segment, index, nombre);
    if (index != noAnalyse) {
        ErreurSync(std::string("Le changement d'analyse demandé n'a pas donné le résultat attendu.\n"));
        return index;
    }
    if (!silencieux) {
        std::optional<int> const arbre = analyse.DonneIndexGlobal(segment, index, resultats);
        // The analysis has changed even though its tree has no identifier; the error is reported,
        // no event is sent, and the index is still returned.
        if (!arbre) {
            ErreurSync(std::string(
                "Impossible de trouver l'identificateur de l'arbre correspondant à la nouvelle analyse choisie.\n"));
            return index;
        }
        evenements::ChangeArbreAnalyse ev;
        ev.idPhrase = idPhrase;
        ev.idArbre = *arbre;
        ev.idAnalyseDetaillee = idAnalyseDetaillee;
        AjoutEvenementJournal(std::move(ev));
    }
    return index;
}

void CorrecteurAsync::ChangerAmbiguiteSync(actions::ChangerAmbiguite const &a)
{
    e->Compte(3);
    // An absent corrector and an unknown sentence both give null, and so the same error.
    Phrase *phrase = e->ctrlCorr ? e->ctrlCorr->DonneConteneurTexte().TrouvePhraseAvecUUID(a.idPhrase) : nullptr;
    if (phrase == nullptr) {
        ErreurSync(kMessagePhraseInvalide);
        return;
    }
    auto const itResultats = e->resultatsLibparlanceParPhrase.find(a.idPhrase);
    if (itResultats == e->resultatsLibparlanceParPhrase.end() || !itResultats->second.analyse) {
        ErreurSync(kMessageResultats);
        return;
    }
    correcteur::analyse::ResultatsAnalyseLibparlance const &resultats = itResultats->second;
    auto const entree = resultats.detections.find(a.idDetection);
    if (entree == resultats.detections.end()) {
        ErreurSync(std::string("Identificateur de détection invalide.\n"));
        return;
    }
    std::shared_ptr<ResAnalyse> const analyse = resultats.analyse;
    // Asking for the spelling already selected is an error here, while ChangeArbreSiNecessaireSync
    // alone would accept it in silence.
    if (entree->second.second == analyse->DonneNoGraphieCourante(entree->second.noJeton)) {
        ErreurSync(std::string("Numéro de graphie identique à celui déjà sélectionné.\n"));
        return;
    }
    // Not silent: the client receives the identifier of the tree its choice leads to.
    ChangeArbreSiNecessaireSync(*analyse, resultats, phrase, a.idPhrase, entree->second.noJeton,
                                entree->second.second, false);
}

// ---- Unifying on one variant ----

void CorrecteurAsync::UnifierAvecVarianteSync(actions::UnifierAvecVariante const &a)
{
    e->Compte(27);
    ++e->versionDocument;
    auto const it = e->tableVariantes.find(a.idVariante);
    if (it == e->tableVariantes.end()) {
        ErreurSync(std::string("L'identificateur ne correspond pas à une variante."));
        return;
    }
    correcteur::incremental::ConteneurTexte &conteneur = e->ctrlCorr->DonneConteneurTexte();
    if (conteneur.incoherences == nullptr) {
        ErreurSync(std::string("Le client a demandé l'unification de variantes alors que le calcul d'incohérences "
                               "est désactivé."));
        return;
    }
    VarianteEnvoyee const envoyee = it->second;
    // The computation forgets its groups without a word when the text is
    // emptied: the group must still be one of its own before it is read.
    bool groupeVivant = false;
    // Compares addresses without reading through envoyee.groupe, which may point to a group that
    // no longer exists.
    for (auto &[cle, groupe] : conteneur.incoherences->DonneGroupes())
        groupeVivant = groupeVivant || &groupe == envoyee.groupe;
    // The order matters: contains reads the group, so it runs only once the group is known to be
    // alive. A stale identifier is then taken out of the table.
    if (!groupeVivant || !envoyee.groupe->variantes.contains(envoyee.variante)) {
        e->tableVariantes.erase(it);
        ErreurSync(std::string("L'identificateur ne correspond pas à une variante."));
        return;
    }
    // The running analysis is stopped before the replacements are worked out and the text changes
    // under it.
    InterrompsLAnalyseSync();
    std::vector<correcteur::incremental::RemplacementTexte> const remplacements =
        conteneur.incoherences->UnifierAvecVariante(*envoyee.groupe, envoyee.groupe->variantes.at(envoyee.variante));
    // All the replacements are converted and checked before the first is applied, so one bad
    // position leaves the text untouched.
    std::vector<Diff> diffs;
    diffs.reserve(remplacements.size());
    for (correcteur::incremental::RemplacementTexte const &r : remplacements) {
        // In 64 bits: a replacement past the zone or the document is refused
        // before anything is applied.
        if (r.indexZone < 0 || static_cast<std::size_t>(r.indexZone) >= e->bornesZones.size() || r.debut < 0 ||
            r.longueur < 0 ||
            int64_t(e->bornesZones[static_cast<std::size_t>(r.indexZone)].debut) + r.debut + r.longueur >
                int64_t(INT32_MAX)) {
            ErreurSync(std::string("Les coordonnées d'un remplacement généré par l'unification sont erronées."));
            return;
        }
        int64_t const debut = int64_t(e->bornesZones[static_cast<std::size_t>(r.indexZone)].debut) + r.debut;
        Diff diff;
        // From zone to document: in a zone that starts at 100, a replacement of 4 characters at 20
        // becomes [120, 124).
        diff.intervalle = {Coord1D(static_cast<int32_t>(debut)), Coord1D(static_cast<int32_t>(debut + r.longueur))};
        diff.texte = r.nouveauTexte;
        diff.texteOriginal = r.texteRemplace;
        diffs.push_back(std::move(diff));
    }
    evenements::ModificationDocument modification;
    // The client receives the list in the order it was generated, and before the changes are
    // applied here.
    modification.changements = diffs;
    AjoutEvenementJournal(std::move(modification));
    std::set<Phrase *> touchees;
    // Applied from last to first. For replacements listed by rising position, each one leaves the
    // places of those still to come unchanged: with changes at 10 and 30, doing 30 first keeps 10
    // valid whatever the new lengths.
    for (auto d = diffs.rbegin(); d != diffs.rend(); ++d)
        if (!AppliquerDiffSync(*d, touchees))
            return;
    // Filtered once, after the last replacement, since the cut below needs just the final text.
    e->texteFiltray = AppliquerFiltreCorrectionSync(e->filtreCorrection, e->texteACorriger);
    // Several places may have changed, so no single Edition is given, unlike after a correction;
    // the cut relies on the sentences gathered in touchees.
    ChangementsTexte changements;
    changements.ComparePositions = true;
    changements.NotifieSansChangement = true;
    e->ctrlCorr->PrendsTexteACorrigerAvecChangements(e->texteFiltray, e->phrases, touchees, changements);
    ReparsLAnalyseSync();
}

} // namespace correcteur::async
