// The client model driven by a script read from any bytes: structurally valid
// but random cuts, analyses (detections of every kind, intervals inside and
// outside their sentence, numbers out of start order, two languages), edits,
// global detections (kinds, prisms, parents that may never come, occurrences in
// sentences set aside or never announced) and their removal, given to a mirror and
// a detections list in the order an interface would. Every edit iterator is walked
// and replayed on a plain widget tree; after every action the list's invariants and
// the replay are checked, and the navigation is asked from random places. The
// order between two detections is left out of the check: the cut may announce a
// sentence after global detections that name it.

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "LibQuorvel/protocol/ClientCorrecteurAsync.h"
#include "LibQuorvel/protocol/IterateursDetections.h"
#include "LibQuorvel/protocol/IterateursListeDetections.h"
#include "LibQuorvel/protocol/ListeDetections.h"
#include "LibQuorvel/tests/protocol/Rejoueur.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/prisms/Prisme.h"

namespace {

using namespace correcteur::async;
namespace ev = correcteur::async::evenements;

// The message goes to stderr before the abort, so a crashing input is reported with the check that
// stopped it. Callers build the detail before the call, even when the condition holds.
void Verifie(bool condition, char const *quoi, std::string const &detail = {})
{
    if (!condition) {
        std::fprintf(stderr, "liste_detections: %s %s\n", quoi, detail.c_str());
        std::abort();
    }
}

// Turns the bytes into choices, one byte per draw. Past the end every draw reads 0, so an action
// begun on the last bytes still completes. The view does not own the bytes, which must outlive the
// script.
class Script {
public:
    explicit Script(std::string_view octets) : octets(octets) {}
    bool Fini() const { return position >= octets.size(); }
    uint8_t Octet() { return position < octets.size() ? static_cast<uint8_t>(octets[position++]) : 0; }
    // Both ends are included: Nombre(3) gives 0 to 3, and a byte of 5 gives 5 % 4 = 1.
    std::size_t Nombre(std::size_t max) { return Octet() % (max + 1); }
    // Gives -10 to 109, so a bound can fall before its sentence or past its end: byte 5 gives -5,
    // byte 20 gives 10.
    int32_t Petit() { return static_cast<int32_t>(Octet() % 120) - 10; }
    // A sentence of the pool (1 to 8), each with its own place in the text.
    Uuid Phrase() { return Id(1 + static_cast<int>(Nombre(7))); }
    // Sixteen identifiers, 100 to 115, apart from the sentences' 1 to 8. The pool is small so that
    // later actions often name a detection already met.
    Uuid Globale() { return Id(100 + static_cast<int>(Nombre(15))); }
    // Fills the first byte alone, so n must stay within 1 to 255 for identifiers to be distinct
    // and not nil; Joue also reads the sentence's number back from that byte.
    static Uuid Id(int n)
    {
        Uuid u{};
        u.data[0] = static_cast<uint8_t>(n);
        return u;
    }

private:
    std::string_view octets;
    std::size_t position = 0;
};

IdPrisme const kVues[] = {IdPrisme(ePrismeLangue),         IdPrisme(ePrismeTypographie),
                          IdPrisme(ePrismeStyle),          IdPrisme(ePrismeStyleRepetitions),
                          IdPrisme(ePrismeMots),           IdPrisme(ePrismeEtymologie),
                          IdPrisme(ePrismeLingIncoherences), IdPrisme(ePrismeEntreGuillemets),
                          IdPrisme(ePrismeLangues),        IdPrisme(ePrismeMotsRepetes)};

// Draws the start, the length (0 to 12), the type and then the kind. The type is drawn for every
// kind, including those that ignore it, so the bytes before the kind have the same layout.
correcteur::analyse::Detection Detection(Script &s, int32_t id)
{
    correcteur::analyse::Detection d;
    d.id = id;
    int32_t const debut = s.Petit();
    d.intervalle = {debut, debut + static_cast<int32_t>(s.Nombre(12))};
    int32_t const type = static_cast<int32_t>(s.Nombre(79));
    switch (s.Nombre(4)) {
    case 0: {
        correcteur::analyse::DetectionAlerte a;
        a.idApostille = static_cast<int32_t>(s.Nombre(2));
        d.genre = a;
        break;
    }
    case 1: {
        correcteur::analyse::DetectionPrisme p;
        // Numbers without a common filter give null; the detection then keeps the prism identifier
        // it was constructed with.
        Filtre const *f = FiltreCommunPourId(static_cast<ePrisme>(s.Nombre(300)));
        if (f != nullptr)
            p.identPrisme = f->DonneIdUnique();
        d.genre = p;
        break;
    }
    case 2: {
        correcteur::analyse::DetectionVoletStyleSimple v;
        v.type = static_cast<correcteur::analyse::TypeErreur>(type);
        d.genre = v;
        break;
    }
    // Takes draws 3 and 4, so this kind has two of the five values.
    default: {
        correcteur::analyse::DetectionVolet v;
        v.type = static_cast<correcteur::analyse::TypeErreur>(type);
        v.typeSoulignement = static_cast<correcteur::analyse::TypeSoulignement>(s.Nombre(12));
        v.idApostille = static_cast<int32_t>(s.Nombre(2));
        if (s.Octet() & 1)
            v.idCorrection = 0;
        d.genre = v;
        break;
    }
    }
    return d;
}

class Client {
public:
    explicit Client(IdPrisme vue) : vue(vue) {}

    // Replays each action on the widget tree and compares it with the list's display graph before
    // moving on, so the two must agree after every step and not just at the end. The bound of
    // 100000 turns an endless walk into a failure. An empty walk checks nothing.
    template <class Paire> void Marche(Paire paire, bool affichage = true)
    {
        auto [it, fin] = paire;
        for (int garde = 0; it != fin; ++it) {
            Verifie(++garde < 100000, "a walk does not end");
            ActionLDD const a = *it;
            if (affichage) {
                std::string const e = rejoueur.Rejoue(a);
                Verifie(e.empty(), "an action does not replay:", e);
                std::string const c = rejoueur.Compare(ldd.grapheAffichage);
                Verifie(c.empty(), "the replay differs:", c);
            }
            std::string const invariants = VerifieInvariantsLDD(ldd, false);
            Verifie(invariants.empty(), "an invariant broke:", invariants);
        }
    }

    // Applies one event to the list and the mirror in the order the iterators need: departures
    // while the mirror still has its state from before the event, then the mirror, then arrivals.
    void Evenement(Evenement const &e)
    {
        if (auto const *d = std::get_if<ev::NouveauDecoupage>(&e))
            for (Uuid const &id : d->suppressionsPhrases) {
                // Called for every identifier the cut removes, even one that never entered the
                // panel. Forgetting it in inserees lets the same sentence enter again later.
                Marche(ldd.LiberePhrase(miroir, id, vue));
                inserees.erase(id);
            }
        if (auto const *s = std::get_if<ev::SuppressionDetectionsGlobales>(&e)) {
            Marche(std::pair{IterateurSupprimeDetectionsGlobales::Debut(ldd, *s, vue),
                             IterateurSupprimeDetectionsGlobales::Fin(ldd, *s, vue)});
            // The removal is walked first and the list drops the entries afterwards; an insertion
            // goes the other way round, entries first and walk second.
            ldd.SupprimeDetectionsGlobales(*s);
        }
        // From here the mirror knows the new cut or analysis. The loop below tests the cut before
        // touching inserees, so an analysis that arrives ahead of its sentence is not marked as
        // inserted and waits for a later event.
        miroir.Consomme(e);
        // The sentences placed with results enter the panel once.
        for (auto const &[id, resultats] : miroir.analysesLocales)
            if (miroir.decoupageSelonIdentificateur.count(id) != 0 && inserees.insert(id).second) {
                // The sentence's own detections enter first, then the global detections that
                // concern it are revived in the list, and the last walk shows them.
                Marche(ldd.InserePhrase(miroir, id, vue));
                ldd.RessuscitePhrase(miroir, id);
                Marche(std::pair{IterateurRessusciteDetectionsGlobales::Debut(ldd, miroir, id, vue),
                                 IterateurRessusciteDetectionsGlobales::Fin(ldd, miroir, id, vue)});
            }
        if (auto const *n = std::get_if<ev::NouvellesDetectionsGlobales>(&e)) {
            ldd.InsereDetectionsGlobales(*n, miroir);
            Marche(std::pair{IterateurInsereDetectionsGlobales::Debut(ldd, miroir, *n, vue),
                             IterateurInsereDetectionsGlobales::Fin(ldd, miroir, *n, vue)});
        }
    }

    // The sentences hit are asked for before the text is replaced, because the interval is in
    // positions of the old text. Only those in the panel are walked out, and erasing them from
    // inserees allows their return.
    void Edite(Diff const &diff)
    {
        for (Uuid const &id : miroir.DonnePhrasesInvalidees(diff.intervalle))
            if (!id.is_nil() && inserees.erase(id) != 0)
                Marche(ldd.InvalidePhrase(miroir, id, vue));
        miroir.RemplacerTexte(diff);
    }

    // Shows the same prism again from nothing. The display, the replayed tree and inserees must be
    // emptied together, or the next comparison would differ. Only global detections are walked
    // here; sentences with results come back at the next event.
    void Montre()
    {
        ldd.ViderAffichage();
        rejoueur.Vide();
        inserees.clear();
        Marche(std::pair{IterateurAfficheDetectionsGlobales::Debut(ldd, vue),
                         IterateurAfficheDetectionsGlobales::Fin(ldd, vue)});
    }

    void Navigue(Script &s)
    {
        // A caret or selection from a to c, possibly before the text. Bytes 100 and 2 give 90 to
        // 92. The pane is drawn apart from the one displayed, so navigation is also asked for a
        // prism not shown.
        int32_t const a = static_cast<int32_t>(s.Nombre(900)) - 10;
        int32_t const c = a + static_cast<int32_t>(s.Nombre(10));
        IdPrisme const volet = kVues[s.Nombre(std::size(kVues) - 1)];
        // Compares addresses, not contents: the iterator must point into the mirror's own vector
        // for its sentence, so a copy or a stale element fails. The end is accepted, since there
        // may be nothing to find.
        auto const designe = [&](IterateurDetectionsTexte const &it) {
            if (it.EstFin())
                return true;
            auto const r = miroir.analysesLocales.find(it.DonneIdPhrase());
            return r != miroir.analysesLocales.end() && &*it >= r->second.detections.data() &&
                   &*it < r->second.detections.data() + r->second.detections.size();
        };
        auto const suivante = IterateurDetectionsTexte::TrouveDetectionSuivante(miroir, {a, c}, volet);
        Verifie(designe(suivante), "the next detection is outside every list");
        if (!suivante.EstFin()) {
            Verifie(suivante.EstAfficheeDansVolet(volet), "the next detection is not in the pane");
            // Detection bounds are relative to their sentence: one starting at -5 in a sentence
            // placed at 300 lies at 295. The at() throws if the sentence is not in the cut, which
            // also ends the run.
            int64_t const debut = int64_t{miroir.decoupageSelonIdentificateur.at(suivante.DonneIdPhrase()).debut.position} +
                                  suivante->intervalle.borneDebut;
            Verifie(debut >= a, "the next detection starts before the caret");
            DonneDetectionComposantTexte(suivante.DonneIterateurPhrase());
        }
        auto const precedente = IterateurDetectionsTexte::TrouveDetectionPrecedente(miroir, {a, c}, volet);
        Verifie(designe(precedente), "the previous detection is outside every list");
        Verifie(precedente.EstFin() || precedente.EstAfficheeDansVolet(volet), "the previous one is not in the pane");
        std::size_t avant = 0, arriere = 0;
        for (auto it = IterateurDetectionsTexte::Debut(miroir); !it.EstFin(); ++it) {
            Verifie(designe(it), "a walk left the lists");
            Verifie(++avant < 100000, "the text walk does not end");
        }
        // Stepping back from the end meets the last detection first, and stepping back from the
        // first gives the end again. With no detections the first step must already do so, and
        // both counts are 0.
        auto it = IterateurDetectionsTexte::Fin(miroir);
        for (--it; !it.EstFin(); --it)
            ++arriere;
        Verifie(avant == arriere, "walking back does not meet every detection");
        // The results of these two calls are dropped; they are made so that a crash or a bad
        // access inside them shows.
        miroir.DonneDetectionsACorriger({a, c}, volet);
        DonneDetectionComposantTexteAvecCorrection(miroir, {a, c}, volet);
    }

    // Must stay declared before ldd, which is constructed from it.
    ClientCorrecteurAsync miroir;
    LDD ldd{miroir};
    essais_protocole::Rejoueur rejoueur;
    IdPrisme vue;
    // Sentences now in the panel. It decides which ones Evenement inserts and which ones Edite
    // walks out.
    std::set<Uuid> inserees;
};

// The first byte chooses the pane, then each action takes one byte and the draws it needs, for 64
// actions at most. Draws 6 and 7 both navigate.
void Joue(std::string_view octets)
{
    Script s(octets);
    Client client(kVues[s.Nombre(std::size(kVues) - 1)]);
    for (int pas = 0; pas < 64 && !s.Fini(); ++pas) {
        switch (s.Nombre(7)) {
        case 0: {
            // A cut: sentences at their own places (k·100), some removed.
            ev::NouveauDecoupage d;
            // An odd byte dates the cut one version behind the mirror, like a cut that crosses an
            // edit.
            d.versionDocument = static_cast<uint32_t>(client.miroir.versionDocument - static_cast<int32_t>(s.Nombre(1)));
            for (std::size_t n = s.Nombre(4); n > 0; --n) {
                Uuid const id = s.Phrase();
                // Byte 20 draws sentence 5, placed at 500, and a following 1 ends it at 511.
                // Lengths run from 10 to 90, below the spacing of 100, so different sentences of a
                // cut never overlap.
                int32_t const debut = id.data[0] * 100;
                d.nouvellesPhrases.push_back({id, debut, debut + 10 + static_cast<int32_t>(s.Nombre(80)), false});
            }
            for (std::size_t n = s.Nombre(2); n > 0; --n)
                d.suppressionsPhrases.push_back(s.Phrase());
            client.Evenement(d);
            break;
        }
        case 1: {
            ev::AnalyseLocale a;
            a.idPhrase = s.Phrase();
            a.resultats.idPhrase = a.idPhrase;
            // Identifiers count down to 1 while the starts are random, so neither follows the
            // other.
            for (std::size_t n = s.Nombre(5); n > 0; --n)
                a.resultats.detections.push_back(Detection(s, static_cast<int32_t>(n)));
            for (std::size_t n = s.Nombre(2) + (s.Octet() & 1); n > 0; --n) {
                correcteur::analyse::Segment g;
                g.langue = (s.Octet() & 1) ? eLangue::Francais : eLangue::Anglais;
                g.intervalle = {static_cast<int32_t>(n) * 20 - 20, static_cast<int32_t>(n) * 20};
                a.resultats.segments.push_back(g);
            }
            // The segments were made from the last to the first; reversed, they run in text order,
            // 0 to 20, then 20 to 40.
            std::reverse(a.resultats.segments.begin(), a.resultats.segments.end());
            // Drawn independently of the idApostille values above, so a detection may carry a
            // number beyond this list.
            a.resultats.apostilles.resize(s.Nombre(2));
            client.Evenement(a);
            break;
        }
        case 2: {
            Diff diff;
            // Bytes 110, 3 and 2 replace positions 110 to 113 with two letters. Zero lengths give
            // pure insertions, deletions or an edit that changes nothing.
            int32_t const d = static_cast<int32_t>(s.Nombre(900));
            diff.intervalle = {d, d + static_cast<int32_t>(s.Nombre(20))};
            std::u16string texte(s.Nombre(20), u'a');
            diff.texte = nbk::ChaineN(texte.c_str(), texte.size());
            client.Edite(diff);
            break;
        }
        case 3: {
            ev::NouvellesDetectionsGlobales n;
            n.typeDetections = static_cast<int32_t>(s.Nombre(7));
            for (std::size_t k = s.Nombre(4); k > 0; --k) {
                correcteur::analyse::DetectionGlobale g;
                // The parent comes from the same pool, so it may be absent, come later or be the
                // detection itself.
                g.id = s.Globale();
                if (s.Octet() & 1)
                    g.idParent = s.Globale();
                switch (s.Nombre(2)) {
                case 0:
                    // The two bounds are drawn separately, so the end may come before the start.
                    g.occurrence = correcteur::analyse::Occurrence{s.Phrase(), {s.Petit(), s.Petit()}};
                    break;
                case 1:
                    g.occurrenceMultiphrase = correcteur::analyse::IntervalleMultiphrase{{s.Phrase(), s.Petit()},
                                                                                        {s.Phrase(), s.Petit()}};
                    break;
                default:
                    break;
                }
                switch (s.Nombre(3)) {
                case 0:
                    g.attributsSupplementaires =
                        correcteur::analyse::AttributsTypeErreur{static_cast<correcteur::analyse::TypeErreur>(s.Nombre(40))};
                    break;
                case 1: {
                    correcteur::analyse::AttributsTypePrisme t;
                    if (s.Octet() & 1)
                        t.identPrisme = FiltreCommunPourId(ePrismeEtymologie)->DonneIdUnique();
                    g.attributsSupplementaires = t;
                    break;
                }
                case 2:
                    g.attributsSupplementaires = correcteur::analyse::AttributsVariante{};
                    break;
                default:
                    break;
                }
                n.detections.push_back(g);
            }
            client.Evenement(n);
            break;
        }
        case 4: {
            ev::SuppressionDetectionsGlobales x;
            // Kind and identifiers are drawn afresh, so the removal may name detections that were
            // never inserted or came under another kind.
            x.typeDetections = static_cast<int32_t>(s.Nombre(7));
            for (std::size_t k = s.Nombre(3); k > 0; --k)
                x.detections.push_back(s.Globale());
            client.Evenement(x);
            break;
        }
        case 5:
            client.Montre();
            break;
        default:
            client.Navigue(s);
            break;
        }
    }
    // The copy must satisfy the invariants by itself, with links that hold without the original.
    // This check also runs when no action was played.
    LDD const copie = client.ldd;
    Verifie(VerifieInvariantsLDD(copie, false).empty(), "a copy of the list breaks an invariant:", VerifieInvariantsLDD(copie, false));
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // A cut of three sentences, analyses, global detections, an edit, the
    // navigation, a removal and the prism shown again.
    std::string const cut = {0, 0, 3, 0, 0, 20, 1, 30, 2, 40, 0};
    // After the cut, 1 chooses an analysis, 0 sentence 1 and 3 three detections; 5, 4, 9, 0, 3
    // make the first one, an alert from -5 to -1. Values stay below 128, as a brace list refuses
    // larger constants where char is signed.
    std::string const analyse = {1, 0, 3, 5, 4, 9, 0, 3, 20, 6, 3, 4, 1, 1, 1, 2, 0, 1, 1, 1, 1};
    // The strings are joined without separators. An action that needs more bytes than its string
    // holds takes them from the next, so changing the number of draws shifts the reading of
    // everything after it.
    std::string const globales = {3, 1, 3, 0, 0, 0, 1, 5, 5, 0, 1, 1, 0, 1, 0, 2, 5, 7, 0, 9, 2, 1, 2, 0, 1, 3, 1};
    std::string const edite = {2, 110, 3, 2};
    std::string const navigue = {6, 100, 2, 0, 6, 120, 0, 1, 6, 127, 3, 9};
    std::string const retrait = {4, 1, 1, 0, 5};
    std::string graines[3];
    for (char vue : {0, 3, 7})
        graines[vue % 3] = std::string(1, vue) + cut + analyse + globales + navigue + edite + cut + analyse + navigue +
                           retrait;
    return {graines[0], graines[1], graines[2]};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // Each input gets a new client, so nothing carries over between runs and a failing input
    // replays alone.
    Joue(std::string_view(reinterpret_cast<char const *>(donnees), taille));
    return 0;
}
