// The two client mirrors of a document under correction, driven by a script of
// actions and events read from any bytes: edits, cuts for any version (duplicate
// ids, overlapping, reversed, at the 32-bit limits), analyses, corrections,
// global and multiple detections, graph updates and tooltips, each given to both
// mirrors, with every query asked and the invariants checked after each step.

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "LibQuorvel/protocol/ClientCorrecteurAsync.h"
#include "LibQuorvel/protocol/ClientCorrecteurSimple.h"
#include "LibQuorvel/tests/protocol/Invariants.h"
#include "fuzz/GraineFuzz.h"

namespace {

namespace actions = correcteur::async::actions;
namespace evenements = correcteur::async::evenements;
using correcteur::async::Action;
using correcteur::async::Evenement;
using correcteur::async::Uuid;

// The script turns bytes into small values, and Joue spends them step by step: one byte picks the
// kind of step, the next ones fill an action or an event, and both mirrors receive it before the
// invariants are checked. Reading past the end gives 0, so a step cut short is still completed.
// What a byte means depends on all the reads before it, so adding or moving one read changes what
// existing inputs and seeds do.
class Script {
public:
    // Only a view is kept: the bytes must outlive the script.
    explicit Script(std::string_view octets) : octets(octets) {}

    bool Fini() const { return position >= octets.size(); }
    // At the end it returns 0 without moving on. Counts then come out as 0, and Fini needs testing
    // only between steps.
    uint8_t Octet() { return position < octets.size() ? static_cast<uint8_t>(octets[position++]) : 0; }
    // A small count.
    std::size_t Nombre(std::size_t max) { return Octet() % (max + 1); }
    // A position: mostly small, sometimes near either 32-bit limit.
    int32_t Position()
    {
        // Three bytes are consumed whatever the kind, so the reads that follow stay aligned.
        uint8_t const genre = Octet();
        int32_t const petit = static_cast<int32_t>(Octet()) | (static_cast<int32_t>(Octet() & 0x3) << 8);
        // petit lies between 0 and 1023, so none of these results overflows. Of the sixteen kinds,
        // thirteen give petit as it is.
        switch (genre % 16) {
        case 0: return INT32_MAX - petit;
        case 1: return INT32_MIN + petit;
        case 2: return -petit;
        default: return petit;
        }
    }
    // One of a few sentence ids (0 is nil).
    Uuid Id()
    {
        // The other bytes stay zero, so there are only twelve ids, 0 to 11. With so few, events
        // often name a sentence that an earlier step used.
        Uuid u{};
        u.data[0] = static_cast<uint8_t>(Octet() % 12);
        return u;
    }
    // At most six characters, each a space or an "a" according to the low bit of one byte, so
    // texts are made of words and blanks only.
    nbk::ChaineN Texte()
    {
        std::u16string t;
        for (std::size_t n = Nombre(6); n > 0; --n)
            t.push_back((Octet() & 1) ? u' ' : u'a');
        return nbk::ChaineN(t.c_str(), t.size());
    }
    // Braces evaluate from left to right, so the first bound is read first. The bounds are not
    // sorted: a reversed interval is a wanted input.
    correcteur::analyse::Intervalle<char> Intervalle() { return {Position(), Position()}; }

private:
    std::string_view octets;
    std::size_t position = 0;
};

// An odd byte selects the first alternative, which reads one more byte for its type; the other
// reads nothing more.
correcteur::analyse::Detection Detection(Script &s)
{
    correcteur::analyse::Detection d;
    d.id = static_cast<int32_t>(s.Nombre(4));
    d.intervalle = s.Intervalle();
    if (s.Octet() & 1) {
        correcteur::analyse::DetectionVolet v;
        v.type = static_cast<correcteur::analyse::TypeErreur>(s.Nombre(3));
        d.genre = v;
    } else {
        d.genre = correcteur::analyse::DetectionPrisme{};
    }
    return d;
}

void Verifie(bool condition, char const *quoi)
{
    if (!condition) {
        std::fprintf(stderr, "miroir_client: %s\n", quoi);
        std::abort();
    }
}

// The answers are dropped: each query only has to return for bounds that may be reversed or far
// outside the text. Both mirrors are taken by const reference, and the invariants are checked
// again after this step.
void Interroge(correcteur::async::ClientCorrecteurAsync const &c, correcteur::async::ClientCorrecteurSimple const &s,
               Script &script)
{
    int32_t const a = script.Position();
    int32_t const b = script.Position();
    c.TrouvePhrase(correcteur::async::Coord1D(a));
    c.TrouvePhrase(script.Id());
    c.TrouvePhraseEnglobante({a, b});
    c.DonnePhraseEnglobante(correcteur::async::Coord1D(a));
    // A negative b wraps to a very large index: -1 becomes 4294967295.
    c.DonnePhraseEnglobante(static_cast<uint32_t>(b));
    c.Conv({a, b});
    c.DonnePhrasesInvalidees({a, b});
    c.DecoupageContientDesCollisions();
    c.DonneSegments(script.Id());
    c.DonneAnalyseDetailleeRecue(script.Id());
    c.EstDetectionCorrigee({a, b}, static_cast<int32_t>(script.Nombre(4)));
    c.EstDetectionCorrigee({a, b}, correcteur::analyse::DetectionVolet{});
    c.DonneNbDetectionsGlobalesIgnorees();
    c.ADetectionGlobalePourTypeErreur(correcteur::analyse::TypeErreur{});
    // Printing goes to a string that is thrown away; it makes the graph be walked in whatever
    // state the updates left it.
    std::ostringstream sortie;
    c.graphe.Print(sortie);
    s.DonneIntervalleInvalidation({a, b});
    s.DonnePhrasesInvalidees({a, b});
}

// The mirrors are local, so nothing passes from one input to the next. Within an input they live
// through all the steps, since late cuts and corrections matter only against the state left by
// earlier ones.
void Joue(std::string_view octets)
{
    Script s(octets);
    correcteur::async::ClientCorrecteurAsync async;
    correcteur::async::ClientCorrecteurSimple simple;
    // Done before the first step, and on the full mirror only.
    async.InitCompteEvenements();
    // The limit of 200 steps bounds the time of one long input.
    for (int pas = 0; pas < 200 && !s.Fini(); ++pas) {
        // Declared inside the loop, so they start empty: a step that fills neither, such as the
        // queries, does not replay the one before.
        std::optional<Action> action;
        std::optional<Evenement> evenement;
        // The remainder goes from 0 to 13, and 13 is the only value that reaches the default case.
        switch (s.Octet() % 14) {
        case 0: {
            actions::RemplacerTexte r;
            r.diff.intervalle = {s.Position(), s.Position()};
            r.diff.texte = s.Texte();
            action = r;
            break;
        }
        case 1: {
            evenements::NouveauDecoupage d;
            // The subtraction is unsigned and may wrap on purpose: a count of 3 with a zero byte
            // gives 3 - 8, that is 4294967291, while a count of 8 gives 0.
            d.versionDocument = static_cast<uint32_t>(s.Nombre(8)) - (s.Octet() == 0 ? 8u : 0u);
            for (std::size_t n = s.Nombre(8); n > 0; --n)
                d.nouvellesPhrases.push_back({s.Id(), s.Position(), s.Position(), (s.Octet() & 1) != 0});
            for (std::size_t n = s.Nombre(2); n > 0; --n)
                d.suppressionsPhrases.push_back(s.Id());
            evenement = d;
            break;
        }
        case 2: {
            evenements::AnalyseLocale a;
            a.idPhrase = s.Id();
            for (std::size_t n = s.Nombre(4); n > 0; --n)
                a.resultats.detections.push_back(Detection(s));
            // One count drives both lists, so there are as many segments as corrections, though
            // their intervals are unrelated.
            for (std::size_t n = s.Nombre(2); n > 0; --n) {
                correcteur::analyse::Segment g;
                g.intervalle = s.Intervalle();
                a.resultats.segments.push_back(g);
                correcteur::analyse::Correction c;
                c.intervalle = s.Intervalle();
                a.resultats.corrections.push_back(c);
            }
            evenement = a;
            break;
        }
        case 3: {
            evenements::AnalyseLocaleSimple a;
            a.idPhrase = s.Id();
            for (std::size_t n = s.Nombre(3); n > 0; --n) {
                correcteur::analyse::simple::Correction c;
                c.intervalle = s.Intervalle();
                a.resultats.corrections.push_back(c);
            }
            for (std::size_t n = s.Nombre(3); n > 0; --n) {
                correcteur::analyse::simple::Detection d;
                d.id = static_cast<int32_t>(s.Nombre(4));
                d.intervalle = s.Intervalle();
                // Left unset on an even byte, otherwise -1 to 3. It is drawn without regard to how
                // many corrections were added above.
                if (s.Octet() & 1)
                    d.idCorrection = static_cast<int32_t>(s.Nombre(4)) - 1;
                a.resultats.detections.push_back(d);
            }
            evenement = a;
            break;
        }
        case 4: {
            actions::AppliquerCorrection a;
            a.idPhrase = s.Id();
            a.intervalle = s.Intervalle();
            // Drawn apart from the interval before it, so the two need not describe the same
            // place, and neither has to fit the text.
            a.intervalleAbsolu = s.Intervalle();
            a.texte = s.Texte();
            a.texteOriginal = s.Texte();
            for (std::size_t n = s.Nombre(2); n > 0; --n)
                a.idDetections.push_back(static_cast<int32_t>(s.Nombre(4)));
            a.typeAction = static_cast<correcteur::async::ActionCorrection>(s.Nombre(2));
            action = a;
            break;
        }
        case 5: {
            actions::Synchro y;
            // Up to three edits travel in one action, each with its own unsorted interval.
            for (std::size_t n = s.Nombre(3); n > 0; --n) {
                correcteur::async::Diff d;
                d.intervalle = {s.Position(), s.Position()};
                d.texte = s.Texte();
                y.diffs.push_back(d);
            }
            action = y;
            break;
        }
        case 6: {
            evenements::NouvellesDetectionsGlobales g;
            g.typeDetections = static_cast<int32_t>(s.Nombre(7));
            for (std::size_t n = s.Nombre(4); n > 0; --n) {
                correcteur::analyse::DetectionGlobale d;
                d.id = s.Id();
                // Parents come from the same twelve ids, so a detection may name itself or one
                // that was never announced.
                if (s.Octet() & 1)
                    d.idParent = s.Id();
                if (s.Octet() & 1)
                    d.occurrence = correcteur::analyse::Occurrence{s.Id(), s.Intervalle()};
                d.ignorer = (s.Octet() & 1) != 0;
                g.detections.push_back(d);
            }
            evenement = g;
            break;
        }
        case 7: {
            evenements::SuppressionDetectionsGlobales g;
            g.typeDetections = static_cast<int32_t>(s.Nombre(7));
            for (std::size_t n = s.Nombre(3); n > 0; --n)
                g.detections.push_back(s.Id());
            // One word is always removed, even when the list of detections is empty.
            g.suppressionMots.push_back(s.Id());
            evenement = g;
            break;
        }
        case 8: {
            correcteur::analyse::MajGraphe m;
            // Each pass both adds and removes nodes, links and roots, all with ids drawn
            // separately. One update can therefore add and remove the same node, link a node to
            // itself or name one that does not exist.
            for (std::size_t n = s.Nombre(3); n > 0; --n) {
                correcteur::analyse::Noeud noeud;
                noeud.ident = s.Id();
                if (s.Octet() & 1)
                    noeud.attributs = correcteur::analyse::AttributsFloat{1.0f};
                m.nouveauxNoeuds.push_back(noeud);
                m.nouveauxLiens.push_back({s.Id(), s.Id()});
                m.nouvellesRacines.push_back(s.Id());
                m.suppressionNoeuds.push_back(s.Id());
                m.suppressionLiens.push_back({s.Id(), s.Id()});
                m.suppressionRacines.push_back(s.Id());
            }
            evenement = m;
            break;
        }
        case 9: {
            if (s.Octet() & 1) {
                evenements::NouvellesDetectionsMultiples m;
                m.ajouts.push_back({s.Id(), correcteur::analyse::DetectionMultiphrase{s.Id(), 1}});
                evenement = m;
            } else {
                evenements::SuppressionDetectionsMultiples m;
                // The removal names an id but gives no detection with it.
                m.suppressions.push_back({s.Id(), std::nullopt});
                evenement = m;
            }
            break;
        }
        case 10: {
            evenements::InfobulleComplete i;
            i.idPhrase = s.Id();
            for (std::size_t n = s.Nombre(2); n > 0; --n)
                i.idDetections.push_back(static_cast<int32_t>(s.Nombre(4)));
            // The bounds are unsigned here, so negative positions become values near the 32-bit
            // maximum.
            i.intervalle = {static_cast<uint32_t>(s.Position()), static_cast<uint32_t>(s.Position())};
            evenement = i;
            break;
        }
        case 11: {
            if (s.Octet() & 1) {
                evenements::Normalisation n;
                n.idPhrase = s.Id();
                n.resultats.exclusions.push_back(s.Intervalle());
                if (s.Octet() & 1)
                    n.resultats.indexBlancConservay = s.Position();
                evenement = n;
            } else {
                evenements::AnalyseDetaillee a;
                // On an even byte the analysis carries no sentence id.
                if (s.Octet() & 1)
                    a.idPhrase = s.Id();
                correcteur::async::AnalyseMot m;
                m.intervalle = s.Intervalle();
                a.analysesMots.push_back(m);
                evenement = a;
            }
            break;
        }
        case 12: {
            switch (s.Nombre(3)) {
            case 0: action = actions::Initialiser{}; break;
            case 1: action = actions::AppliquerReglages{}; break;
            case 2: {
                evenements::FinAnalyse f;
                // Any version is possible, including ones that no cut has used.
                f.versionDocument = static_cast<uint32_t>(s.Position());
                evenement = f;
                break;
            }
            default: evenement = evenements::Erreur{}; break;
            }
            break;
        }
        default:
            Interroge(async, simple, s);
            break;
        }
        // Both mirrors get the same object, so a failure in either can be replayed from the same
        // script.
        if (action) {
            async.Appliquer(*action);
            simple.Applique(*action);
        }
        if (evenement) {
            async.Consomme(*evenement);
            simple.Consomme(*evenement);
        }
        // Runs after every step, queries included, so a broken invariant is reported at the step
        // that caused it and not at some later crash.
        Verifie(essais_protocole::VerifieMiroir(async).empty(), "the full mirror broke an invariant");
        // The simple mirror holds its cut by order and by identifier; the two are handed over
        // together so that they can be checked against each other.
        Verifie(essais_protocole::VerifieDecoupage(simple.DonneDecoupageSelonOrdre(),
                                                   simple.DonneDecoupageSelonIdentificateur())
                    .empty(),
                "the simple mirror broke an invariant");
    }
    // Made once, after the last step, so that the copy and the comparison work on a state built up
    // by the whole script.
    correcteur::async::ClientCorrecteurAsync const copie = async;
    Verifie(copie == async, "a copy of the mirror differs");
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // A cut of three sentences, analyses, a keystroke, a late cut, a correction,
    // global detections and a graph update.
    std::string const cut = {1, 1, 3, 0, 3, 0, 0, 3, 10, 0, 0, 0, 3, 3, 10, 0, 3, 20, 0, 0, 0, 3, 6, 20, 0, 3, 30, 0, 0, 0};
    std::string const analyse = {2, 3, 2, 1, 3, 2, 0, 3, 4, 0, 1, 2, 0};
    // Read from its first byte: kind 0, two identical positions, then a count of 2 and two even
    // bytes. That is "aa" put in place of an empty interval, in other words an insertion.
    std::string const frappe = {0, 3, 12, 0, 3, 12, 0, 2, 0, 0};
    std::string const correction = {4, 3, 3, 2, 0, 3, 4, 0, 3, 2, 0, 3, 4, 0, 1, 0, 1, 1, 2};
    std::string const globales = {6, 1, 2, 5, 1, 3, 1, 3, 3, 2, 0, 3, 5, 0, 1, 8, 1, 1, 1, 1, 1, 1};
    // Kind 13, the queries, with two positions. Where it ends a seed, the ids asked for afterwards
    // are read past the end and so are nil.
    std::string const requetes = {13, 3, 5, 0, 3, 15, 0};
    return {cut + analyse + frappe + requetes, cut + analyse + correction + requetes, cut + globales + frappe + cut,
            cut + correction + correction + requetes};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // The view is valid for the whole call, which is as long as Joue needs it.
    Joue(std::string_view(reinterpret_cast<char const *>(donnees), taille));
    return 0;
}
