// Corrections, ignores and silenced words through a session on the staged
// real modules: paragraphs written for these tests corrected one proposal at
// a time as a client applies them, compared with the engine's own corrections
// of the same text.

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "libparlance/results/ConteneurTexte.h"
#include "LibQuorvel/corrector/JournalCorrections.h"
#include "LibQuorvel/tests/hote/ActionsCorrectionEssai.h"
#include "LibQuorvel/tests/hote/HoteCorrecteurEssai.h"
#include "LibQuorvel/tests/reel/SessionReelleEssai.h"
#include "libparlance/models/MotPourPrismeMotsImpl.h"
#include "libparlance/results/OptionsRechercheLinguistique.h"

namespace {

using namespace correcteur::async;
using hoteessai::HoteCorrecteurEssai;
namespace ev = correcteur::async::evenements;
using namespace std::chrono_literals;

// Misspellings, a repeated word, a missing capital and a badly placed comma.
std::string const kFrancais = "Le jardinn de ma grand-mère est magnifique au printemps. elle y plante des fleurs. "
                              "Nous avons mangé mangé des cerises sous le cerisier ,puis nous sommes rentrés.";
std::string const kAnglais = "My grandmother's gardne is beautiful in spring. she plants flowers there. "
                             "We ate ate cherries under the tree ,then we went home.";
// Two corrections in the first sentence, one in the second.
std::string const kDeuxDansUnePhrase = "Nous avons mangé mangé des cerises dans le jardinn. elle y plante des fleurs.";

std::string ErreurDe(HoteCorrecteurEssai &s)
{
    std::vector<ev::Erreur> const erreurs = s.DeType<ev::Erreur>();
    return erreurs.empty() ? std::string() : erreurs.back().erreur;
}

class CorrectionsReelles : public hoteessai::SessionReelleEssai {
protected:
    CorrectionsReelles() : SessionReelleEssai("CorrectionsReelles", "corrections-reelles") {}

    static actions::Initialiser Initialisation(std::string const &texte)
    {
        actions::Initialiser a;
        a.zones.emplace_back(texte, nbk::ChaineN::kCodageUTF8);
        return a;
    }

    // A session on the text, its first analysis ended and worked through.
    HoteCorrecteurEssai &OuvreSur(std::string const &texte)
    {
        HoteCorrecteurEssai &s = Ouvre();
        s.Appliquer(Initialisation(texte));
        EXPECT_TRUE(s.AttendsFinAnalyse(1));
        s.AttendsFinTraitements();
        return s;
    }

    // The paragraph as the engine's own corrections leave it: each sentence
    // replaced by its text with every correction made.
    std::string CorrigeParLeMoteur(std::string const &texte)
    {
        std::vector<evaluation::PhraseAnalysee> const phrases = Analyse({texte});
        std::u16string resultat = evaluation::U16(texte);
        for (auto p = phrases.rbegin(); p != phrases.rend(); ++p) {
            std::u16string const avant = evaluation::U16(p->texte);
            resultat.replace(static_cast<std::size_t>(p->decalage), avant.size(), evaluation::U16(p->corrige));
        }
        return evaluation::U8(resultat);
    }

    // Applies every correction the engine proposes, one after the other, each
    // followed by the analysis of its sentence and the end of its document
    // version; the number applied.
    static int AppliqueTout(HoteCorrecteurEssai &s, int maximum = 40,
                            std::vector<actions::AppliquerCorrection> *appliquees = nullptr)
    {
        int n = 0;
        while (n < maximum) {
            s.AttendsFinTraitements();
            std::optional<actions::AppliquerCorrection> a = hoteessai::PremiereCorrection(s);
            if (!a)
                break;
            s.AppliquerCorrection(*a);
            if (appliquees != nullptr)
                appliquees->push_back(*a);
            ++n;
            s.AttendsFinTraitements();
            if (!s.AttendsFinAnalyse(s.DonneVersionDocument(), 30s)) {
                ADD_FAILURE() << "no end of analysis after correction " << n;
                break;
            }
        }
        return n;
    }
};

TEST_F(CorrectionsReelles, ChaqueCorrectionAppliqueeUneAUneDonneLeTexteDuMoteur)
{
    for (std::string const &texte : {kFrancais, kAnglais}) {
        SCOPED_TRACE(texte);
        std::string const attendu = CorrigeParLeMoteur(texte);
        ASSERT_NE(attendu, texte);
        HoteCorrecteurEssai &s = Ouvre();
        s.Appliquer(Initialisation(texte));
        ASSERT_TRUE(s.AttendsFinAnalyse(1));
        int const n = AppliqueTout(s);
        EXPECT_GT(n, 0);
        EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
        std::vector<nbk::ChaineN> const zones = s.DonneZonesBloquant();
        ASSERT_EQ(zones.size(), 1u);
        EXPECT_EQ(to_string(zones[0]), attendu);
        // The session's last analysis proposes nothing more, and neither does
        // a new session on the corrected text.
        EXPECT_FALSE(hoteessai::PremiereCorrection(s)) << "the session still has a correction";
        hote.reset();
        pool->join();
        pool.reset();
        HoteCorrecteurEssai &fin = OuvreSur(attendu);
        EXPECT_FALSE(hoteessai::PremiereCorrection(fin)) << "the corrected text still has a correction";
        EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(fin.Evenements()), 0u);
        hote.reset();
        pool->join();
        pool.reset();
    }
}

// An HTML and a LaTeX document whose misspelt word and repeated word run
// across inline markup, which the session masks for the engine: a correction
// over the markup would overwrite it in the document. Each such correction is
// refused with the protocol's error and leaves the document whole; one over
// prose only is made, the markup kept.
TEST_F(CorrectionsReelles, UneCorrectionSurDuBalisageMasqueEstRefusee)
{
    struct Cas {
        char const *nom;
        eFiltreCorrection filtre;
        std::string texte;
    } const cas[] = {
        {"HTML", kFiltreHTML,
         "<!DOCTYPE html><p>Les enfants jouent dans le ja<b>x</b>in de ma tante. "
         "Nous avons vu <i>vu</i> le chat. Il fait beau beau.</p>"},
        {"LaTeX", kFiltreLaTeX,
         "\\documentclass{article}\\begin{document}Les enfants jouent dans le ja\\textbf{x}in de ma tante. "
         "Nous avons vu \\emph{vu} le chat. Il fait beau beau.\\end{document}"},
    };
    std::string const kMessage =
        "Impossible d'appliquer la correction car elle remplacerait du balisage masqué du texte.\n";
    // A correction, as the client's text names it.
    using Cle = std::tuple<int64_t, int64_t, std::string>;
    auto const cle = [](actions::AppliquerCorrection const &a) {
        return Cle{a.intervalleAbsolu.borneDebut, a.intervalleAbsolu.borneFin, to_string(a.texte)};
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::u16string const zone = evaluation::U16(c.texte);
        auto const ouvre = [&]() -> HoteCorrecteurEssai & {
            HoteCorrecteurEssai &s = Ouvre();
            actions::Initialiser a = Initialisation(c.texte);
            a.options.filtreCorrection = c.filtre;
            s.Appliquer(a);
            EXPECT_TRUE(s.AttendsFinAnalyse(1));
            s.AttendsFinTraitements();
            EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u) << ErreurDe(s);
            return s;
        };
        // Every correction the session proposes.
        auto const proposees = [&](HoteCorrecteurEssai &s) {
            std::map<Cle, actions::AppliquerCorrection> r;
            std::set<std::pair<boost::uuids::uuid, int32_t>> vues;
            while (auto correction = hoteessai::PremiereCorrection(s, vues)) {
                vues.insert({correction->idPhrase, correction->idDetections.front()});
                r.emplace(cle(*correction), *correction);
            }
            return r;
        };
        auto const ferme = [&] {
            hote.reset();
            pool->join();
            pool.reset();
        };
        std::vector<Cle> cles;
        for (auto const &[k, a] : proposees(ouvre()))
            cles.push_back(k);
        ferme();
        std::size_t refusees = 0;
        std::size_t faites = 0;
        for (Cle const &k : cles) {
            auto const debut = static_cast<std::size_t>(std::get<0>(k));
            auto const fin = static_cast<std::size_t>(std::get<1>(k));
            ASSERT_LE(debut, fin);
            ASSERT_LE(fin, zone.size());
            std::u16string_view const remplace = std::u16string_view(zone).substr(debut, fin - debut);
            bool const surBalisage = remplace.find_first_of(u"<>\\{}") != std::u16string_view::npos;
            SCOPED_TRACE("[" + evaluation::U8(std::u16string(remplace)) + "] -> [" + std::get<2>(k) + "]");
            // Each in a session of its own, which the refusal ends.
            HoteCorrecteurEssai &s = ouvre();
            auto const ici = proposees(s);
            auto const correction = ici.find(k);
            ASSERT_NE(correction, ici.end());
            s.AppliquerCorrection(correction->second);
            s.AttendsFinTraitements();
            std::vector<ev::Erreur> const erreurs = s.DeType<ev::Erreur>();
            // An ended session runs no more tasks: its text is read in place.
            std::string const document =
                erreurs.empty() ? evaluation::U8(s.DonneZonesBloquant().at(0).Prete())
                                : to_string(CorrecteurAsyncHelper::EtatDe(s).texteACorriger.Zones.at(0).Texte.Chaine());
            if (surBalisage) {
                ++refusees;
                ASSERT_EQ(erreurs.size(), 1u);
                EXPECT_EQ(erreurs.front().erreur, kMessage);
                EXPECT_EQ(document, c.texte);
            } else {
                ++faites;
                EXPECT_TRUE(erreurs.empty()) << ErreurDe(s);
                EXPECT_NE(document, c.texte);
                // The markup is all there still.
                auto const balisage = [](std::string const &t) {
                    std::string r;
                    for (char ch : t)
                        if (std::strchr("<>\\{}", ch) != nullptr)
                            r += ch;
                    return r;
                };
                EXPECT_EQ(balisage(document), balisage(c.texte));
            }
            ferme();
        }
        EXPECT_GT(refusees, 0u);
        EXPECT_GT(faites, 0u);
    }
}

// Restoring the corrections, the last first as an undo would: each is found
// through the sentence that now holds it (every correction and every restore
// cuts its sentence again, under a new identifier), the corrections after it
// in the same sentence having moved it, and the text comes back whole.
TEST_F(CorrectionsReelles, RetablirUneCorrectionRendLeTexteOriginal)
{
    for (std::string const &texte : {kFrancais, kAnglais, kDeuxDansUnePhrase}) {
        SCOPED_TRACE(texte);
        HoteCorrecteurEssai &s = OuvreSur(texte);
        std::vector<actions::AppliquerCorrection> appliquees;
        ASSERT_GT(AppliqueTout(s, 40, &appliquees), 1);
        std::string const corrige = to_string(s.DonneZonesBloquant().at(0));
        ASSERT_NE(corrige, texte);
        for (auto a = appliquees.rbegin(); a != appliquees.rend(); ++a) {
            Uuid const phrase = hoteessai::PhraseA(s, a->intervalleAbsolu.borneDebut);
            EXPECT_FALSE(hoteessai::ConstruisActionCorrection(s, a->idPhrase, a->idDetections, false, a->idPhrase))
                << "the sentence's identifier before the correction is stale";
            std::optional<actions::AppliquerCorrection> r =
                hoteessai::ConstruisActionCorrection(s, phrase, a->idDetections, false, a->idPhrase);
            ASSERT_TRUE(r) << to_string(a->texteOriginal);
            EXPECT_EQ(r->typeAction, ActionCorrection::Annuler);
            EXPECT_EQ(to_string(r->texte), to_string(a->texteOriginal));
            EXPECT_EQ(to_string(r->texteOriginal), to_string(a->texte));
            EXPECT_EQ(r->intervalleAbsolu.borneDebut, a->intervalleAbsolu.borneDebut);
            s.AppliquerCorrection(*r);
            s.AttendsFinTraitements();
            ASSERT_TRUE(s.AttendsFinAnalyse(s.DonneVersionDocument(), 30s));
            for (HoteCorrecteurEssai::Evenement const &x : s.Evenements())
                if (auto const *err = std::get_if<ev::Erreur>(&x))
                    FAIL() << err->erreur;
        }
        EXPECT_EQ(to_string(s.DonneZonesBloquant().at(0)), texte);
        // Restored, the detections are back and may be corrected again.
        EXPECT_TRUE(hoteessai::PremiereCorrection(s));
        hote.reset();
        pool->join();
        pool.reset();
    }
}

} // namespace

namespace {

// The deletion of texte at debut.
Diff Efface(int32_t debut, std::string const &texte)
{
    Diff d;
    nbk::ChaineN const t(texte, nbk::ChaineN::kCodageUTF8);
    d.intervalle = {Coord1D(debut), Coord1D(debut + static_cast<int32_t>(t.Longueur()))};
    d.texteOriginal = t;
    return d;
}

// The identifiers of the text's sentences in text order (the analyses come
// in the order the workers end them).
std::vector<Uuid> PhrasesDansLOrdre(HoteCorrecteurEssai &s)
{
    return hoteessai::SurFilCorrecteur(s, [&s] {
        correcteur::incremental::ConteneurTexte const &conteneur =
            CorrecteurAsyncHelper::EtatDe(s).ctrlCorr->DonneConteneurTexte();
        std::vector<Uuid> ids;
        for (auto it = conteneur.DebutTexte(); it != conteneur.FinTexte(); ++it)
            ids.push_back(it.DonnePhrase()->DonneUUID());
        return ids;
    });
}

// The groups of repeated words (kind 1, type 9) the session sent and did not
// withdraw, each as (group, members).
std::map<Uuid, std::vector<correcteur::analyse::DetectionGlobale>>
GroupesRepetitions(HoteCorrecteurEssai const &s, correcteur::analyse::TypeErreur type = correcteur::analyse::TypeErreur{9})
{
    std::map<Uuid, std::vector<correcteur::analyse::DetectionGlobale>> groupes;
    std::map<Uuid, Uuid> parents;
    for (HoteCorrecteurEssai::Evenement const &x : s.Evenements()) {
        if (auto const *n = std::get_if<ev::NouvellesDetectionsGlobales>(&x); n != nullptr && n->typeDetections == 1) {
            for (correcteur::analyse::DetectionGlobale const &d : n->detections) {
                if (!d.idParent) {
                    auto const *t = std::get_if<correcteur::analyse::AttributsTypeErreur>(&d.attributsSupplementaires);
                    if (t != nullptr && t->typeErreur == type)
                        groupes[d.id];
                } else if (groupes.count(*d.idParent) != 0) {
                    groupes[*d.idParent].push_back(d);
                }
            }
        } else if (auto const *sup = std::get_if<ev::SuppressionDetectionsGlobales>(&x);
                   sup != nullptr && sup->typeDetections == 1) {
            for (Uuid const &id : sup->detections)
                groupes.erase(id);
        }
    }
    return groupes;
}

TEST_F(CorrectionsReelles, UnMotRepeteDansDesPhrasesVoisinesFaitUnGroupe)
{
    std::string const texte = "Le jardin est grand. Le jardin est beau. Nous aimons ce jardin.";
    HoteCorrecteurEssai &s = OuvreSur(texte);
    auto const groupes = GroupesRepetitions(s);
    ASSERT_EQ(groupes.size(), 1u);
    std::vector<correcteur::analyse::DetectionGlobale> const membres = groupes.begin()->second;
    // One member per use of the word, over the word.
    ASSERT_EQ(membres.size(), 3u);
    std::set<Uuid> phrases;
    for (correcteur::analyse::DetectionGlobale const &m : membres) {
        ASSERT_TRUE(m.occurrence);
        // The word, in its sentence.
        EXPECT_EQ(m.occurrence->intervalle.borneFin - m.occurrence->intervalle.borneDebut, 6);
        EXPECT_LT(m.occurrence->intervalle.borneFin, 22);
        EXPECT_FALSE(m.ignorer);
        phrases.insert(m.occurrence->idPhrase);
    }
    EXPECT_EQ(phrases.size(), 3u);

    // One use deleted: the group is sent again with two members and new
    // identifiers.
    uint32_t version = s.DonneVersionDocument();
    s.RemplacerTexte(Efface(55, " jardin"));
    ASSERT_TRUE(s.AttendsFinAnalyse(version + 1));
    s.AttendsFinTraitements();
    auto const apres = GroupesRepetitions(s);
    ASSERT_EQ(apres.size(), 1u);
    EXPECT_NE(apres.begin()->first, groupes.begin()->first);
    ASSERT_EQ(apres.begin()->second.size(), 2u);
    for (auto const &m : apres.begin()->second)
        for (auto const &avant : membres)
            EXPECT_NE(m.id, avant.id);

    // All but one deleted: the group goes.
    version = s.DonneVersionDocument();
    s.RemplacerTexte(Efface(23, " jardin"));
    ASSERT_TRUE(s.AttendsFinAnalyse(version + 1));
    s.AttendsFinTraitements();
    EXPECT_TRUE(GroupesRepetitions(s).empty());
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
}

// An unknown word cannot be silenced: the request finds no word and ends the
// session before the profile is touched.
// Manner adverbs in "-ment" and "-ly" are heaviness words of the style
// prisms: three of them in neighbouring sentences make one heaviness group,
// of the adverbs' type, one member per adverb; with one of them deleted, two
// apart are too few and the group goes.
TEST_F(CorrectionsReelles, DesAdverbesRapprochesFontUnGroupeDeLourdeurs)
{
    struct Cas {
        char const *nom;
        std::string texte;
        correcteur::analyse::TypeErreur type;
        std::vector<std::string> adverbes;
        std::string efface;
    } const cas[] = {
        {"French, -ment", "Il marchait lentement vers la maison. Elle parlait doucement avec son frère. "
                          "Ils mangeaient rapidement leur soupe.",
         correcteur::analyse::TypeErreur{39}, {"lentement", "doucement", "rapidement"}, " doucement"},
        {"English, -ly", "He walked slowly to the house. She spoke softly with her brother. They ate quickly.",
         correcteur::analyse::TypeErreur{75}, {"slowly", "softly", "quickly"}, " softly"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        HoteCorrecteurEssai &s = OuvreSur(c.texte);
        auto const groupes = GroupesRepetitions(s, c.type);
        ASSERT_EQ(groupes.size(), 1u);
        std::vector<correcteur::analyse::DetectionGlobale> const membres = groupes.begin()->second;
        ASSERT_EQ(membres.size(), c.adverbes.size());
        std::vector<Uuid> const ordre = PhrasesDansLOrdre(s);
        std::u16string const texte = evaluation::U16(c.texte);
        std::set<std::string> lus;
        for (correcteur::analyse::DetectionGlobale const &m : membres) {
            ASSERT_TRUE(m.occurrence);
            // Over the adverb, in its sentence: the sentences follow each
            // other, each after one blank.
            auto const rang = std::find(ordre.begin(), ordre.end(), m.occurrence->idPhrase) - ordre.begin();
            ASSERT_LT(rang, static_cast<std::ptrdiff_t>(ordre.size()));
            std::size_t debutPhrase = 0;
            for (std::ptrdiff_t k = 0; k < rang; ++k)
                debutPhrase = texte.find(u". ", debutPhrase) + 2;
            lus.insert(evaluation::U8(texte.substr(debutPhrase + std::size_t(m.occurrence->intervalle.borneDebut),
                                                   std::size_t(m.occurrence->intervalle.borneFin -
                                                               m.occurrence->intervalle.borneDebut))));
        }
        EXPECT_EQ(lus, std::set<std::string>(c.adverbes.begin(), c.adverbes.end()));

        // The middle adverb deleted: two left, a sentence apart, are no
        // heaviness.
        uint32_t const version = s.DonneVersionDocument();
        std::size_t const position = texte.find(evaluation::U16(c.efface));
        ASSERT_NE(position, std::u16string::npos);
        s.RemplacerTexte(Efface(static_cast<int32_t>(position), c.efface));
        ASSERT_TRUE(s.AttendsFinAnalyse(version + 1));
        s.AttendsFinTraitements();
        EXPECT_TRUE(GroupesRepetitions(s, c.type).empty());
        EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
        hote.reset();
        pool->join();
        pool.reset();
    }
}

// An ignored misspelling comes back marked ignored once its sentence is edited
// elsewhere and analysed again; withdrawn through the sentence's new
// identifier, the next analysis reports it again.
TEST_F(CorrectionsReelles, UneDetectionIgnoreeRevientMarqueeApresUneModificationDeSaPhrase)
{
    struct Cas {
        char const *texte;
        int32_t debutMot;
        char16_t const *mot;
        char16_t const *autre; // what mot becomes, and back
    } const cas[] = {
        {"Le jardinn est grand.", 15, u"grand", u"beau"},
        {"The gardne is big.", 14, u"big", u"small"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.texte);
        HoteCorrecteurEssai &s = OuvreSur(c.texte);
        std::vector<ev::AnalyseLocale> const analyses = s.DeType<ev::AnalyseLocale>();
        ASSERT_EQ(analyses.size(), 1u);
        ASSERT_FALSE(analyses[0].resultats.detections.empty());
        correcteur::analyse::Detection const faute = analyses[0].resultats.detections[0];
        EXPECT_EQ(faute.intervalle.borneDebut, c.texte[0] == 'L' ? 3 : 4);
        auto const *volet = std::get_if<correcteur::analyse::DetectionVolet>(&faute.genre);
        ASSERT_NE(volet, nullptr);
        EXPECT_FALSE(faute.ignorer);
        auto const ignore = [&](Uuid const &idPhrase, bool retablir) {
            actions::IgnorerDetection a;
            a.intervalle = faute.intervalle;
            a.typeErreur = volet->type;
            a.idPhrase = idPhrase;
            a.retablir = retablir;
            s.IgnorerDetection(a);
        };
        bool change = true;
        // The word at debutMot changed, the sentence analysed again: its last
        // analysis and whether the misspelling in it is ignored.
        auto const modifie = [&]() -> std::pair<Uuid, std::optional<bool>> {
            nbk::ChaineN const avant(change ? c.mot : c.autre);
            Diff d;
            d.intervalle = {Coord1D(c.debutMot), Coord1D(c.debutMot + static_cast<int32_t>(avant.Longueur()))};
            d.texteOriginal = avant;
            d.texte = nbk::ChaineN(change ? c.autre : c.mot);
            change = !change;
            s.Vide();
            uint32_t const version = s.DonneVersionDocument();
            s.RemplacerTexte(d);
            EXPECT_TRUE(s.AttendsFinAnalyse(version + 1, 30s));
            s.AttendsFinTraitements();
            std::vector<ev::AnalyseLocale> const apres = s.DeType<ev::AnalyseLocale>();
            if (apres.empty())
                return {Uuid{}, std::nullopt};
            for (correcteur::analyse::Detection const &x : apres.back().resultats.detections)
                if (x.intervalle == faute.intervalle)
                    return {apres.back().idPhrase, x.ignorer};
            return {apres.back().idPhrase, std::nullopt};
        };
        ignore(analyses[0].idPhrase, false);
        auto const [idModifiee, ignoree] = modifie();
        EXPECT_NE(idModifiee, analyses[0].idPhrase);
        EXPECT_EQ(ignoree, std::optional<bool>(true));
        ignore(idModifiee, true);
        EXPECT_EQ(modifie().second, std::optional<bool>(false));
        EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
        hote.reset();
        pool->join();
        pool.reset();
    }
}

TEST_F(CorrectionsReelles, UnMotInconnuNePeutPasEtreTu)
{
    HoteCorrecteurEssai &s = OuvreSur("Le jardinn est grand.");
    std::vector<ev::AnalyseLocale> const analyses = s.DeType<ev::AnalyseLocale>();
    ASSERT_EQ(analyses.size(), 1u);
    ASSERT_FALSE(analyses[0].resultats.detections.empty());
    s.MajMotsIgnores(ActionMotsIgnores::Ignorer, analyses[0].idPhrase, analyses[0].resultats.detections[0].id);
    ASSERT_TRUE(s.AttendsErreur());
    EXPECT_EQ(s.DeType<ev::Erreur>().back().erreur, "MajMotsIgnores: L’action n’a eu aucun effet.");
    EXPECT_TRUE(s.DeType<ev::MajAlertes>().empty());
}

// A word typed twice on purpose is silenced from one of its detections: the
// alerts of every sentence that concern it are listed once for the client to
// take away, and text analysed from then on no longer reports it; removing the
// silenced word by its fragment lists them again, and new text reports it.
TEST_F(CorrectionsReelles, UnMotTuNEstPlusSignaleNullePartEtRevientQuandOnLeRetire)
{
    std::string const texte = "Nous avons mangé mangé des cerises. Ils ont mangé mangé des pommes.";
    HoteCorrecteurEssai &s = OuvreSur(texte);

    // The detections of the sentences in the text whose correction takes the
    // doubled word out.
    auto const doublons = [&s] {
        return hoteessai::SurFilCorrecteur(s, [&s] {
            auto &e = CorrecteurAsyncHelper::EtatDe(s);
            std::vector<RefDetectionAbsolue> refs;
            for (auto const &[id, resultats] : e.resultatsLibparlanceParPhrase) {
                if (e.ctrlCorr->DonneConteneurTexte().TrouvePhraseAvecUUID(id) == nullptr)
                    continue;
                std::set<int32_t> vus;
                for (auto const &[idDetection, d] : resultats.detections) {
                    if (d.erreur == nullptr || !vus.insert(idDetection).second)
                        continue;
                    auto const a = hoteessai::ConstruisActionCorrectionSync(s, id, {idDetection}, true);
                    if (a && a->texte.EstVide() && to_string(a->texteOriginal).find("mangé") != std::string::npos)
                        refs.push_back(RefDetectionAbsolue{id, idDetection});
                }
            }
            return refs;
        });
    };
    std::vector<RefDetectionAbsolue> const avant = doublons();
    ASSERT_EQ(avant.size(), 2u);

    // The doubled words of the sentences the text did not hold before, each
    // with whether the client is told to report it no more.
    auto const nouveaux = [&s, &doublons](std::vector<RefDetectionAbsolue> const &connus) {
        std::vector<bool> taisus;
        for (RefDetectionAbsolue const &r : doublons()) {
            if (std::any_of(connus.begin(), connus.end(),
                            [&r](RefDetectionAbsolue const &c) { return c.idPhrase == r.idPhrase; }))
                continue;
            std::optional<bool> taisu;
            for (ev::AnalyseLocale const &a : s.DeType<ev::AnalyseLocale>())
                if (a.idPhrase == r.idPhrase)
                    for (correcteur::analyse::Detection const &d : a.resultats.detections)
                        if (d.id == r.idDetection)
                            taisu = std::visit(
                                [](auto const &g) {
                                    if constexpr (requires { g.nePlusSignaler; })
                                        return g.nePlusSignaler;
                                    else
                                        return false;
                                },
                                d.genre);
            EXPECT_TRUE(taisu.has_value()) << "sent to the client";
            taisus.push_back(taisu.value_or(false));
        }
        return taisus;
    };
    std::u16string document = evaluation::U16(texte);
    auto const ajoute = [&s, &document](std::string const &suite) {
        Diff d;
        d.intervalle = {Coord1D(int32_t(document.size())), Coord1D(int32_t(document.size()))};
        d.texte = nbk::ChaineN(suite, nbk::ChaineN::kCodageUTF8);
        uint32_t const version = s.DonneVersionDocument();
        s.RemplacerTexte(d);
        document += evaluation::U16(suite);
        EXPECT_TRUE(s.AttendsFinAnalyse(version + 1));
        s.AttendsFinTraitements();
    };
    auto const cles = [](std::vector<RefDetectionAbsolue> const &refs) {
        std::set<std::pair<Uuid, int32_t>> c;
        for (RefDetectionAbsolue const &r : refs)
            c.emplace(r.idPhrase, r.idDetection);
        return c;
    };

    s.MajMotsIgnores(ActionMotsIgnores::Ignorer, avant[0].idPhrase, avant[0].idDetection);
    ASSERT_TRUE(s.Attends([](auto const &e) { return HoteCorrecteurEssai::Compte<ev::MajAlertes>(e) > 0; }, 30s));
    s.AttendsFinTraitements();
    std::vector<ev::MajAlertes> maj = s.DeType<ev::MajAlertes>();
    ASSERT_EQ(maj.size(), 1u);
    EXPECT_EQ(maj[0].action, ActionMotsIgnores::Ignorer);
    EXPECT_EQ(maj[0].alertes.size(), avant.size()) << "each alert once";
    EXPECT_EQ(cles(maj[0].alertes), cles(avant)) << "both sentences";
    ASSERT_EQ(maj[0].infoMotsIgnores.size(), 1u);
    EXPECT_EQ(to_string(nbk::ChaineN(maj[0].infoMotsIgnores[0].formeCanonique.Texte())), "manger");
    EXPECT_FALSE(maj[0].infoMotsIgnores[0].fragment.EstVide());
    std::vector<RefDetectionAbsolue> const connus = doublons();
    ajoute(" Elles ont mangé mangé des poires.");
    std::vector<bool> const taisus = nouveaux(connus);
    ASSERT_FALSE(taisus.empty());
    EXPECT_TRUE(std::all_of(taisus.begin(), taisus.end(), [](bool t) { return t; }))
        << "new text: the doubling is sent as no longer to report";

    actions::SupprimerMotsIgnores retrait;
    retrait.mots = {maj[0].infoMotsIgnores[0].fragment};
    s.SupprimerMotsIgnores(retrait);
    ASSERT_TRUE(s.Attends([](auto const &e) { return HoteCorrecteurEssai::Compte<ev::MajAlertes>(e) > 1; }, 30s));
    s.AttendsFinTraitements();
    maj = s.DeType<ev::MajAlertes>();
    ASSERT_EQ(maj.size(), 2u);
    EXPECT_EQ(maj[1].action, ActionMotsIgnores::NePlusIgnorer);
    ASSERT_EQ(maj[1].infoMotsIgnores.size(), 1u);
    EXPECT_EQ(maj[1].infoMotsIgnores[0].fragment, maj[0].infoMotsIgnores[0].fragment);
    std::vector<RefDetectionAbsolue> const encore = doublons();
    ajoute(" Vous avez mangé mangé des prunes.");
    std::vector<bool> const signales = nouveaux(encore);
    ASSERT_FALSE(signales.empty());
    EXPECT_TRUE(std::none_of(signales.begin(), signales.end(), [](bool t) { return t; }))
        << "new text: reported again";
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
}

} // namespace

// ---- The corrections journal, the statistics and the language spans ----

namespace {

// Records what the session journals of the corrections applied.
class JournalEnregistre : public JournalCorrections {
public:
    void CorrectionSuggeree(int, int, nbk::ChaineN const &) override { ++nbSuggestions; }
    void CorrectionAppliquee(boost::uuids::uuid const &idPhrase, int, int) override { appliquees.push_back(idPhrase); }
    void CommencePhrase(boost::uuids::uuid const &idPhrase, nbk::ChaineN const &) override
    {
        commencees.push_back(idPhrase);
        ouverte = true;
    }
    void TerminePhrase() override { ouverte = false; }

    std::vector<Uuid> commencees;
    std::vector<Uuid> appliquees;
    int nbSuggestions = 0;
    bool ouverte = false;
};

class GroupesReels : public CorrectionsReelles {
protected:
    HoteCorrecteurEssai &OuvreAvecJournal(JournalCorrections &journal)
    {
        pool = std::make_unique<boost::asio::thread_pool>(2);
        OptionsSessionCorrecteurAsync o{
            *pool, racine, *boutenbout::Moteur::contexte, DonneBassinAnalyseurs(), {}, 1, nomSession};
        o.loggeur.info = [](StTrace const &, char const *) {};
        o.loggeur.erreur = [](StTrace const &, char const *) {};
        o.journalCorrections = &journal;
        hote = std::make_unique<HoteCorrecteurEssai>(o);
        return *hote;
    }

    // Every kind of event the host received is counted by the session, as
    // many times; the errors apart.
    static void VerifieStatistiques(HoteCorrecteurEssai &s)
    {
        StatistiquesSession const stats = s.DonneStatistiques();
        std::array<uint32_t, std::variant_size_v<Evenement>> recus{};
        for (Evenement const &x : s.Evenements())
            ++recus[x.index()];
        // Erreur, counted apart.
        constexpr std::size_t kErreur = 7;
        static_assert(std::is_same_v<std::variant_alternative_t<kErreur, Evenement>, ev::Erreur>);
        for (std::size_t i = 0; i < recus.size(); ++i) {
            if (i != kErreur) {
                EXPECT_EQ(stats.nbEvenements[i], recus[i]) << NomEvenement(i);
            }
        }
        EXPECT_EQ(stats.nbEvenementsErreur, recus[kErreur]);
    }
};

TEST_F(GroupesReels, LeJournalRecoitChaquePhraseCorrigeeUneFoisEtLesStatistiquesComptentTout)
{
    JournalEnregistre journal;
    HoteCorrecteurEssai &s = OuvreAvecJournal(journal);
    s.Appliquer(Initialisation(kDeuxDansUnePhrase));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    int const n = AppliqueTout(s);
    s.AttendsFinTraitements();
    // One applied correction per request, each in a sentence begun before it:
    // a sentence cut again after its first correction is still the one the
    // journal began.
    EXPECT_EQ(journal.appliquees.size(), static_cast<std::size_t>(n));
    ASSERT_EQ(n, 3);
    EXPECT_EQ(journal.commencees.size(), 2u) << "a sentence is begun once";
    EXPECT_EQ(std::set<Uuid>(journal.appliquees.begin(), journal.appliquees.end()).size(), 2u);
    for (Uuid const &id : journal.appliquees)
        EXPECT_NE(std::find(journal.commencees.begin(), journal.commencees.end(), id), journal.commencees.end());
    EXPECT_GE(journal.nbSuggestions, n);
    EXPECT_FALSE(journal.ouverte);

    StatistiquesSession const stats = s.DonneStatistiques();
    EXPECT_EQ(stats.nbActions[0], static_cast<uint32_t>(n)) << "AppliquerCorrection";
    EXPECT_EQ(stats.nbActions[18], 1u) << "Initialiser";
    VerifieStatistiques(s);
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
}

TEST_F(GroupesReels, UnePhraseAnglaiseDansUnTexteFrancaisFaitUnEmpanDeLangue)
{
    std::string const texte = "Le jardin de ma grand-mère est magnifique au printemps. "
                              "My grandmother plants beautiful flowers in her garden every spring. "
                              "Nous avons mangé des cerises sous le cerisier.";
    HoteCorrecteurEssai &s = OuvreSur(texte);
    std::vector<Uuid> const phrases = PhrasesDansLOrdre(s);
    ASSERT_EQ(phrases.size(), 3u);
    std::vector<correcteur::analyse::DetectionGlobale> anglais;
    for (ev::NouvellesDetectionsGlobales const &n : s.DeType<ev::NouvellesDetectionsGlobales>())
        if (n.typeDetections == 3)
            for (correcteur::analyse::DetectionGlobale const &d : n.detections)
                if (std::get<correcteur::analyse::AttributsTypePrisme>(d.attributsSupplementaires).langue ==
                    eLangue::Anglais)
                    anglais.push_back(d);
    ASSERT_EQ(anglais.size(), 1u);
    ASSERT_TRUE(anglais[0].occurrenceMultiphrase);
    // The span holds the English sentence, and only it.
    EXPECT_EQ(anglais[0].occurrenceMultiphrase->borneDebut.idPhrase, phrases[1]);
    EXPECT_EQ(anglais[0].occurrenceMultiphrase->borneFin.idPhrase, phrases[1]);
    EXPECT_EQ(anglais[0].occurrenceMultiphrase->borneDebut.indexChar, 0);
    EXPECT_GE(anglais[0].occurrenceMultiphrase->borneFin.indexChar, 60);
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
}

// The words prism on real text: a word of the lexicon is one word of the
// prism under its dictionary entry, its inflected forms gathered, with the
// entry's lemma as its form; the lexicons hold no origins, so the etymology
// prism stays empty. A use deleted withdraws its occurrence and keeps the word.
TEST_F(GroupesReels, LePrismeDesMotsRassembleLesFormesDUneEntree)
{
    struct Cas {
        char const *texte;
        eLangue langue;
        char const *lemme;
        std::vector<std::string> formes;
        int32_t debutEffacement;
        char const *efface;
    };
    std::vector<Cas> const cas = {
        {"Le renard voit les renards. Un renard dort.", eLangue::Francais, "renard", {"renard", "renards", "renard"},
         30, " renard"},
        {"The fox sees the foxes. A fox sleeps.", eLangue::Anglais, "fox", {"fox", "foxes", "fox"}, 25, " fox"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.texte);
        HoteCorrecteurEssai &s = OuvreSur(c.texte);

        // The words sent and the live occurrences of each, in text order.
        auto const releve = [&s](std::map<Uuid, correcteur::analyse::MotPourDetectionsGlobales> &mots,
                                 std::map<Uuid, std::pair<Uuid, correcteur::analyse::Occurrence>> &occurrences) {
            for (HoteCorrecteurEssai::Evenement const &x : s.Evenements()) {
                if (auto const *n = std::get_if<ev::NouvellesDetectionsGlobales>(&x);
                    n != nullptr && n->typeDetections == 2) {
                    for (auto const &m : n->nouveauxMots)
                        mots[m.id] = m;
                    for (correcteur::analyse::DetectionGlobale const &d : n->detections) {
                        auto const &a = std::get<correcteur::analyse::AttributsTypePrisme>(d.attributsSupplementaires);
                        EXPECT_EQ(a.valeur, 1) << "no etymology prism without origins";
                        ASSERT_TRUE(a.idMot && d.occurrence);
                        occurrences[d.id] = {*a.idMot, *d.occurrence};
                    }
                } else if (auto const *sup = std::get_if<ev::SuppressionDetectionsGlobales>(&x);
                           sup != nullptr && sup->typeDetections == 2) {
                    for (Uuid const &id : sup->detections)
                        occurrences.erase(id);
                    for (Uuid const &id : sup->suppressionMots)
                        mots.erase(id);
                }
            }
        };
        std::map<Uuid, correcteur::analyse::MotPourDetectionsGlobales> mots;
        std::map<Uuid, std::pair<Uuid, correcteur::analyse::Occurrence>> occurrences;
        releve(mots, occurrences);

        std::vector<Uuid> lemme;
        for (auto const &[id, m] : mots) {
            EXPECT_EQ(m.langue, c.langue);
            EXPECT_TRUE(m.origines.empty());
            EXPECT_FALSE(m.categorie.EstVide()) << "every word has its dictionary result";
            if (std::string(m.formeCanonique.DonneUTF8().get()) == c.lemme) {
                lemme.push_back(id);
                EXPECT_EQ(m.categorieGrossiere, int32_t(kCategGrossiereNomCommun));
            }
        }
        ASSERT_EQ(lemme.size(), 1u) << "one word for the entry";

        // The sentences' starts in the text, by identifier.
        std::map<Uuid, std::size_t> debuts;
        std::u16string const texte = evaluation::U16(c.texte);
        std::size_t debut = 0;
        for (Uuid const &id : PhrasesDansLOrdre(s)) {
            debuts[id] = debut;
            debut = texte.find(u". ", debut);
            debut = debut == std::u16string::npos ? texte.size() : debut + 2;
        }
        std::vector<std::string> formes;
        for (auto const &[id, o] : occurrences)
            if (o.first == lemme[0]) {
                std::size_t const d = debuts.at(o.second.idPhrase) + std::size_t(o.second.intervalle.borneDebut);
                formes.push_back(evaluation::U8(texte.substr(
                    d, std::size_t(o.second.intervalle.borneFin - o.second.intervalle.borneDebut))));
            }
        std::sort(formes.begin(), formes.end());
        std::vector<std::string> attendues = c.formes;
        std::sort(attendues.begin(), attendues.end());
        EXPECT_EQ(formes, attendues);

        uint32_t const version = s.DonneVersionDocument();
        s.RemplacerTexte(Efface(c.debutEffacement, c.efface));
        ASSERT_TRUE(s.AttendsFinAnalyse(version + 1));
        s.AttendsFinTraitements();
        mots.clear();
        occurrences.clear();
        releve(mots, occurrences);
        ASSERT_TRUE(mots.contains(lemme[0])) << "the word stays while it is used";
        EXPECT_EQ(std::count_if(occurrences.begin(), occurrences.end(),
                                [&](auto const &o) { return o.second.first == lemme[0]; }),
                  2);
        EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
        hote.reset();
        pool->join();
        pool.reset();
    }
}

// The dictionary result of a words-prism word: none for no word, an invalid
// one, an entry the lexicon does not hold or an unknown word the controller
// never met; the entry's lemma for a lexicon word.
TEST_F(GroupesReels, LeResultatDUnMotDuPrismeVientDuLexique)
{
    HoteCorrecteurEssai &s = OuvreSur("Le renard dort.");
    std::unique_ptr<InterfaceRovavo_MotResultat> const renard = Mot(u"renard", eLangue::Francais, "nom");
    ASSERT_NE(renard, nullptr);
    char16_t const *fr = rdico::kIdentDicoQuorvelFR.PreteUniCString();
    struct Cas {
        char const *nom;
        std::optional<MotPourPrismeMotsImpl> mot;
        char const *forme;
    };
    std::vector<Cas> const cas = {
        {"aucun mot", std::nullopt, nullptr},
        {"numero 0", MotPourPrismeMotsImpl(fr, eLangue::Francais, 0, 0, kCategGrossiereNomCommun), nullptr},
        {"entree absente", MotPourPrismeMotsImpl(fr, eLangue::Francais, kPremierIdentPourMotsInconnus - 1, 0,
                                                  kCategGrossiereNomCommun),
         nullptr},
        {"inconnu jamais vu", MotPourPrismeMotsImpl(fr, eLangue::Francais, kPremierIdentPourMotsInconnus + 77, 0,
                                                     kCategGrossiereNomCommun),
         nullptr},
        {"renard", MotPourPrismeMotsImpl(fr, eLangue::Francais, renard->DonneIdMot().no, 0, kCategGrossiereNomCommun),
         "renard"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::optional<std::string> const forme = hoteessai::SurFilCorrecteur(s, [&]() -> std::optional<std::string> {
            std::unique_ptr<InterfaceRovavo_MotResultat> const r(
                CorrecteurAsyncHelper::EtatDe(s).ctrlCorr->DonneMotResultatPourMotPrisme(c.mot ? &*c.mot : nullptr));
            if (!r)
                return std::nullopt;
            return std::string(r->ChaineMot().DonneUTF8().get());
        });
        if (c.forme == nullptr)
            EXPECT_FALSE(forme);
        else
            EXPECT_EQ(forme, std::optional<std::string>(c.forme));
    }
}

// The linguistic search on real text, for a word named by the encoded
// fragment of its lexicon entry: every form of the word, then only the form
// typed; each new search withdraws the results of the one before.
TEST_F(GroupesReels, LaRechercheLinguistiqueTrouveLeMotDuFragment)
{
    std::string const texte = "Le renard voit les renards. Un chat dort. Le renard dort.";
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(u"renard", eLangue::Francais, "nom");
    ASSERT_NE(mot, nullptr);
    UniChaine const fragment = mot->DonneFragmentEncoday(false);
    ASSERT_FALSE(fragment.EstVide());

    HoteCorrecteurEssai &s = OuvreSur(texte);
    std::vector<Uuid> const phrases = PhrasesDansLOrdre(s);
    ASSERT_EQ(phrases.size(), 3u);

    // The live results, as (sentence number, start, end), and their tag.
    auto const resultats = [&s, &phrases](char16_t const *etiquette) {
        std::map<Uuid, correcteur::analyse::DetectionGlobale> vivants;
        for (HoteCorrecteurEssai::Evenement const &x : s.Evenements()) {
            if (auto const *n = std::get_if<ev::NouvellesDetectionsGlobales>(&x); n != nullptr && n->typeDetections == 4)
                for (correcteur::analyse::DetectionGlobale const &d : n->detections)
                    vivants[d.id] = d;
            else if (auto const *sup = std::get_if<ev::SuppressionDetectionsGlobales>(&x);
                     sup != nullptr && sup->typeDetections == 4)
                for (Uuid const &id : sup->detections)
                    vivants.erase(id);
        }
        std::set<std::tuple<std::size_t, int32_t, int32_t>> trouves;
        for (auto const &[id, d] : vivants) {
            auto const &a = std::get<correcteur::analyse::AttributsTypePrisme>(d.attributsSupplementaires);
            EXPECT_EQ(a.valeur, 6);
            EXPECT_EQ(a.versionRecherche, nbk::ChaineN(etiquette));
            if (!d.occurrence)
                continue;
            std::size_t const n =
                std::size_t(std::find(phrases.begin(), phrases.end(), d.occurrence->idPhrase) - phrases.begin());
            trouves.emplace(n, d.occurrence->intervalle.borneDebut, d.occurrence->intervalle.borneFin);
        }
        return trouves;
    };
    auto const cherche = [&s](OptionsRechercheLinguistique const &options) {
        std::size_t const avant = HoteCorrecteurEssai::Compte<ev::RechercheLinguistiqueAppliquee>(s.Evenements());
        s.ChangerOptionsRechercheLinguistique(options);
        EXPECT_TRUE(s.Attends(
            [avant](auto const &e) { return HoteCorrecteurEssai::Compte<ev::RechercheLinguistiqueAppliquee>(e) > avant; },
            30s));
        s.AttendsFinTraitements();
    };

    OptionsRechercheLinguistique options;
    options.identifiant = fragment;
    options.toutesLesFormes = true;
    options.etiquette = nbk::ChaineN(u"toutes");
    cherche(options);
    using T = std::tuple<std::size_t, int32_t, int32_t>;
    EXPECT_EQ(resultats(u"toutes"), (std::set<T>{{0, 3, 9}, {0, 19, 26}, {2, 3, 9}}));

    options.toutesLesFormes = false;
    options.formeCherchee = nbk::ChaineN(u"renards");
    options.etiquette = nbk::ChaineN(u"une forme");
    cherche(options);
    EXPECT_EQ(resultats(u"une forme"), (std::set<T>{{0, 19, 26}}));
    EXPECT_EQ(s.DeType<ev::RechercheLinguistiqueAppliquee>().back().versionRecherche, nbk::ChaineN(u"une forme"));
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
}

} // namespace
