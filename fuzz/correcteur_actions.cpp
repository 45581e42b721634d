// A correction session driven by a random sequence of actions read from any
// bytes: Initialiser, RemplacerTexte, Synchro, ChangerFiltreCorrection,
// AppliquerReglages, InterrompreAnalyse, the corrections, ignores and
// unifications (on identifiers the session sent, text-wide groups and
// variants included, or made up), real corrections the engine proposed and
// their restores after whatever the script did since (through the sentence
// now at their place or their old identifier), and the free search's options, with positions near the 32-bit
// limits, lone surrogates and NUL in the texts, style runs anywhere. The session
// runs on a pool of one thread over the French and English modules built in
// this tree (the fixture modules are not part of the fuzz build). After
// InterrompreEtAttendre, every failure must have come as one Erreur event, last,
// and the zones and their bounds must agree.

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include <boost/asio/thread_pool.hpp>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/tests/hote/ActionsCorrectionEssai.h"
#include "fuzz/GraineFuzz.h"
#include "fuzz/TexteFuzz.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/personal/ContextePersoImpl.h"

namespace {

using namespace correcteur::async;

struct Moteur {
    std::unique_ptr<ContextePerso> contexte;
    libparlance::TableErreursChargement erreurs;
};

Moteur &DonneMoteur()
{
    static Moteur *const moteur = [] {
        std::string const app = QUORVEL_FUZZ_STAGE "/App/bin";
        struct stat s {};
        if (stat(QUORVEL_FUZZ_STAGE "/LingFR/lexique.fr.qlx", &s) != 0) {
            std::fprintf(stderr, "fuzz_correcteur_actions: no module data in " QUORVEL_FUZZ_STAGE
                                 ": build the fuzz_donnees target\n");
            std::exit(2);
        }
        setenv("QUORVEL_APP_DIR", app.c_str(), 0);
        auto *m = new Moteur;
        m->contexte = libparlance::AlloueContextePerso();
        if (libparlance::InitLib(*m->contexte, typPlateformeLinux, 6, true, &m->erreurs, true, true, false) !=
                libparlance::kChargementReussi ||
            !DonneModuleDeLangue(eLangue::Francais) || !DonneModuleDeLangue(eLangue::Anglais)) {
            std::fprintf(stderr, "fuzz_correcteur_actions: the engine did not start with both modules\n");
            std::exit(2);
        }
        AlloueBassinAnalyseurs();
        std::atexit([] {
            LibereBassinAnalyseurs();
            CtrlFilsAnalyse::Commun()->ArreteFils();
            libparlance::FinaliseLib();
            DonneMoteur().contexte.reset();
            libparlance::DechargeLib();
        });
        return m;
    }();
    return *moteur;
}

class Script {
public:
    explicit Script(std::string_view octets) : octets(octets) {}
    bool Fini() const { return position >= octets.size(); }
    uint8_t Octet() { return position < octets.size() ? static_cast<uint8_t>(octets[position++]) : 0; }
    uint32_t Position()
    {
        uint32_t const petit = Octet() | (uint32_t(Octet() & 0x3) << 8);
        switch (Octet() % 12) {
        case 0: return UINT32_MAX - petit;
        case 1: return 0x80000000u - petit;
        default: return petit;
        }
    }
    nbk::ChaineN Texte()
    {
        std::size_t const n = Octet() % 48;
        std::string brut;
        for (std::size_t i = 0; i < n && !Fini(); ++i)
            brut.push_back(static_cast<char>(Octet()));
        return nbk::ChaineN(fuzz::Utf16(brut));
    }

private:
    std::string_view octets;
    std::size_t position = 0;
};

class Session : public CorrecteurAsync {
public:
    using CorrecteurAsync::CorrecteurAsync;
    using CorrecteurAsync::ConsommerJournalEvenements;
};

// The sentences and detections the session announced, for the requests that
// name them; the script also makes some up.
struct Connus {
    std::vector<Uuid> phrases;
    std::vector<std::pair<Uuid, int32_t>> detections;
    // The text-wide detections: groups, variants, prism words, spans.
    std::vector<Uuid> globales;
    // The real corrections applied, to be restored.
    struct Corrigee {
        Uuid idPhrase;
        std::vector<int32_t> ids;
        int32_t position;
    };
    std::vector<Corrigee> corrigees;

    void Apprends(std::vector<Evenement> const &nouveaux)
    {
        for (Evenement const &e : nouveaux) {
            if (auto const *d = std::get_if<evenements::NouveauDecoupage>(&e))
                for (PhraseAnnoncee const &p : d->nouvellesPhrases)
                    phrases.push_back(p.idPhrase);
            if (auto const *a = std::get_if<evenements::AnalyseLocale>(&e))
                for (correcteur::analyse::Detection const &d : a->resultats.detections)
                    detections.emplace_back(a->idPhrase, d.id);
            if (auto const *n = std::get_if<evenements::NouvellesDetectionsGlobales>(&e))
                for (correcteur::analyse::DetectionGlobale const &d : n->detections)
                    globales.push_back(d.id);
        }
    }
    Uuid Globale(Script &script) const
    {
        uint8_t const n = script.Octet();
        if (globales.empty() || n % 4 == 0)
            return Phrase(script);
        return globales[n % globales.size()];
    }
    Uuid Phrase(Script &script) const
    {
        uint8_t const n = script.Octet();
        if (phrases.empty() || n % 4 == 0) {
            Uuid u{};
            u.data[0] = n;
            return u;
        }
        return phrases[n % phrases.size()];
    }
    std::pair<Uuid, int32_t> Detection(Script &script) const
    {
        uint8_t const n = script.Octet();
        if (detections.empty() || n % 4 == 0)
            return {Phrase(script), static_cast<int32_t>(script.Position())};
        return detections[n % detections.size()];
    }
};

correcteur::analyse::Intervalle<char> IntervalleDe(Script &script)
{
    return {static_cast<int32_t>(script.Position()), static_cast<int32_t>(script.Position())};
}

void Verifie(bool condition, char const *quoi)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_correcteur_actions: %s\n", quoi);
        std::abort();
    }
}

} // namespace

namespace fuzz {

Graines FaisGraines()
{
    // Initialiser two zones, then a replacement, a synchronisation, a filter
    // change, settings and an interruption, as the builders below read them.
    std::string const texte = OctetsUtf16(u"Le chat dort. The cat sleeps.");
    std::string g;
    g += '\x00';
    g += '\x02';
    g += static_cast<char>(texte.size());
    g += texte;
    g += static_cast<char>(texte.size() / 2);
    g += texte.substr(0, texte.size() / 2);
    g += std::string("\x01\x03\x00\x02\x06\x00\x02" "ab", 9);
    g += std::string("\x02\x02\x05\x00\x02\x05\x00\x02", 8);
    g += std::string("\x03\x05\x04\x01\x05\x00", 6);
    // One zone with a misspelling, the engine's correction of it, and two
    // restores: through the sentence now at its place, then through the old
    // identifier.
    std::string const faute = OctetsUtf16(u"Le chta dort.");
    std::string r;
    r += '\x00';
    r += '\x01';
    r += static_cast<char>(faute.size());
    r += faute;
    r += std::string("\x00\x00", 2);
    r += std::string("\x06\x01", 2);
    r += std::string("\x06\x02\x00\x01", 4);
    r += std::string("\x06\x02\x00\x00", 4);
    return {g, r, std::string("\x01\x00\x00\x00\x00", 5), std::string("\x00\x00", 2)};
}

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, size_t taille)
{
    Moteur &moteur = DonneMoteur();
    Script script(std::string_view(reinterpret_cast<char const *>(donnees), taille));
    boost::asio::thread_pool pool(1);
    StTrace racine;
    OptionsSessionCorrecteurAsync options{pool, racine, *moteur.contexte, DonneBassinAnalyseurs(), {}, 1, "fuzz"};
    options.loggeur.info = [](StTrace const &, char const *) {};
    options.loggeur.erreur = [](StTrace const &, char const *) {};
    std::vector<Evenement> evenements;
    Connus connus;
    {
        Session session(options, [] {});
        auto const recois = [&] {
            std::vector<Evenement> nouveaux = session.ConsommerJournalEvenements();
            connus.Apprends(nouveaux);
            evenements.insert(evenements.end(), std::make_move_iterator(nouveaux.begin()),
                              std::make_move_iterator(nouveaux.end()));
        };
        for (int n = 0; n < 24 && !script.Fini(); ++n) {
            switch (script.Octet() % 12) {
            case 0: {
                actions::Initialiser a;
                std::size_t const nb = script.Octet() % 4;
                for (std::size_t i = 0; i < nb; ++i)
                    a.zones.push_back(script.Texte());
                for (std::size_t i = script.Octet() % 3; i > 0; --i)
                    a.styles.push_back({script.Position(), script.Position(), script.Octet() & 0x3Fu});
                if (script.Octet() & 1)
                    a.intervalleACorriger = IntervalleDocument{Coord1D(static_cast<int32_t>(script.Position())),
                                                               Coord1D(static_cast<int32_t>(script.Position()))};
                session.Appliquer(a);
                break;
            }
            case 1: {
                actions::RemplacerTexte a;
                a.diff.intervalle = {Coord1D(static_cast<int32_t>(script.Position())),
                                     Coord1D(static_cast<int32_t>(script.Position()))};
                a.diff.texte = script.Texte();
                a.diff.texteOriginal = script.Texte();
                session.Appliquer(a);
                break;
            }
            case 2: {
                actions::Synchro a;
                for (std::size_t i = script.Octet() % 4; i > 0; --i)
                    a.longueursZones.push_back(script.Position());
                for (std::size_t i = script.Octet() % 3; i > 0; --i) {
                    Diff d;
                    d.intervalle = {Coord1D(static_cast<int32_t>(script.Position())),
                                    Coord1D(static_cast<int32_t>(script.Position()))};
                    d.texte = script.Texte();
                    a.diffs.push_back(std::move(d));
                }
                session.Appliquer(a);
                break;
            }
            case 3: session.Appliquer(actions::ChangerFiltreCorrection{eFiltreCorrection(script.Octet() % 8)}); break;
            case 6: {
                recois();
                uint8_t const genre = script.Octet() % 4;
                if (genre == 1) {
                    // A correction the engine itself proposes, once some
                    // analysis came back (bounded, so that a script whose
                    // text has nothing to correct goes on).
                    for (int essai = 0; essai < 200; ++essai) {
                        if (std::optional<actions::AppliquerCorrection> a = hoteessai::PremiereCorrection(session)) {
                            connus.corrigees.push_back({a->idPhrase, a->idDetections, a->intervalleAbsolu.borneDebut});
                            session.Appliquer(*a);
                            break;
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                        recois();
                    }
                    break;
                }
                if (genre == 2 && !connus.corrigees.empty()) {
                    Connus::Corrigee const c = connus.corrigees[script.Octet() % connus.corrigees.size()];
                    Uuid const id = script.Octet() & 1 ? hoteessai::PhraseA(session, c.position) : c.idPhrase;
                    if (std::optional<actions::AppliquerCorrection> r =
                            hoteessai::ConstruisActionCorrection(session, id, c.ids, false))
                        session.Appliquer(*r);
                    break;
                }
                actions::AppliquerCorrection a;
                auto const [idPhrase, idDetection] = connus.Detection(script);
                a.idPhrase = idPhrase;
                a.intervalle = IntervalleDe(script);
                a.intervalleAbsolu = script.Octet() & 1 ? a.intervalle : IntervalleDe(script);
                a.texte = script.Texte();
                a.texteOriginal = script.Texte();
                a.idDetections = {idDetection};
                for (std::size_t i = script.Octet() % 3; i > 0; --i)
                    a.idDetections.push_back(connus.Detection(script).second);
                a.typeAction = static_cast<ActionCorrection>(script.Octet() % 3);
                a.changerArbre = (script.Octet() & 1) != 0;
                session.Appliquer(a);
                break;
            }
            case 7: {
                recois();
                auto const [idPhrase, idDetection] = connus.Detection(script);
                session.Appliquer(actions::ChangerAmbiguite{idPhrase, idDetection});
                break;
            }
            case 8: {
                recois();
                session.Appliquer(actions::UnifierAvecVariante{connus.Globale(script)});
                break;
            }
            case 9: {
                recois();
                auto const [idPhrase, idDetection] = connus.Detection(script);
                actions::IgnorerDetection a;
                a.intervalle = IntervalleDe(script);
                if (script.Octet() & 1)
                    a.typeErreur = correcteur::analyse::TypeErreur{script.Octet()};
                if (script.Octet() & 1)
                    a.idFiltre = script.Texte();
                a.idPhrase = idPhrase;
                a.retablir = (script.Octet() & 1) != 0;
                session.IgnorerDetection(a);
                break;
            }
            case 10: {
                recois();
                actions::MajMotsIgnores a;
                a.id = connus.Phrase(script);
                a.action = static_cast<ActionMotsIgnores>(script.Octet() % 3);
                if (script.Octet() & 1) {
                    auto const [idPhrase, idDetection] = connus.Detection(script);
                    a.detection = RefDetectionAbsolue{idPhrase, idDetection};
                }
                session.Appliquer(a);
                break;
            }
            case 11: {
                actions::SupprimerMotsIgnores a;
                for (std::size_t i = script.Octet() % 3; i > 0; --i)
                    a.mots.emplace_back(script.Texte().Prete());
                session.Appliquer(a);
                break;
            }
            case 4: {
                actions::AppliquerReglages a;
                for (std::size_t i = script.Octet() % 3; i > 0; --i)
                    a.reglages.emplace_back(UniChaine(script.Texte().Prete()), static_cast<int>(script.Octet()));
                session.Appliquer(a);
                break;
            }
            case 5: {
                // The free search, on a word of the text or on bytes that
                // decode to nothing.
                actions::ChangerOptionsRechercheLinguistique a;
                a.options.identifiant = UniChaine(script.Texte().Prete());
                a.options.formeCherchee = script.Texte();
                uint8_t const drapeaux = script.Octet();
                a.options.toutesLesFormes = (drapeaux & 1) != 0;
                a.options.synonymes = (drapeaux & 2) != 0;
                a.options.famille = (drapeaux & 4) != 0;
                a.options.champLexical = (drapeaux & 8) != 0;
                if (drapeaux & 16)
                    a.options.etiquette = script.Texte();
                session.Appliquer(a);
                break;
            }
            default: {
                actions::InterrompreAnalyse a;
                if (script.Octet() & 1)
                    a.idPhrase = Uuid{};
                session.Appliquer(a);
                break;
            }
            }
        }
        session.InterrompreEtAttendre();
        recois();
        std::vector<nbk::ChaineN> const zones = session.DonneZonesSync();
        std::vector<BornesZone> const bornes = session.DonneBornesZonesSync();
        Verifie(zones.size() == bornes.size(), "zones and bounds differ in number");
        for (std::size_t i = 0; i < zones.size(); ++i) {
            Verifie(bornes[i].fin >= bornes[i].debut, "a zone ends before it starts");
            Verifie(bornes[i].fin - bornes[i].debut == zones[i].Longueur(), "a zone's bounds and length differ");
            if (i > 0)
                Verifie(bornes[i].debut == bornes[i - 1].fin + 2, "the gap between two zones is not 2");
        }
    }
    std::size_t nbErreurs = 0;
    for (std::size_t i = 0; i < evenements.size(); ++i)
        if (std::holds_alternative<evenements::Erreur>(evenements[i])) {
            ++nbErreurs;
            Verifie(i + 1 == evenements.size(), "an event after the session's Erreur");
        }
    Verifie(nbErreurs <= 1, "more than one Erreur event");
    return 0;
}
