// Languages end to end: which module checks each part of a text, through the
// staged modules and a corrector controller created without an imposed
// language, as a host creates it. A French text finds its English sentence;
// a short quotation keeps its sentence's language, and a quotation surely in
// the other language is checked in that language; a short sentence between
// others, or alone, takes the language around it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

using boutenbout::BoutEnBout;
using evaluation::PhraseAnalysee;
using evaluation::Resume;

constexpr uint32_t kFrancais = 1u << static_cast<uint32_t>(eLangue::Francais);
constexpr uint32_t kAnglais = 1u << static_cast<uint32_t>(eLangue::Anglais);

// A text, and what it must report: nothing, or one unknown word checked in the
// given language with the expected proposal among the first five, or one
// error of the rules of the given code.
struct CasLangue {
    char const *nom;
    char const *texte;
    char const *inconnu = nullptr;
    eLangue langue = eLangue::Invalide;
    char const *attendu = nullptr;
    int regle = 0;
};

class Langues : public BoutEnBout, public ::testing::WithParamInterface<CasLangue> {};

TEST_P(Langues, VerifieDansLaBonneLangue)
{
    CasLangue const &c = GetParam();
    std::vector<evaluation::Detection> detections;
    std::vector<evaluation::DetectionRegle> regles;
    for (PhraseAnalysee const &p : Analyse({c.texte})) {
        detections.insert(detections.end(), p.detections.begin(), p.detections.end());
        regles.insert(regles.end(), p.regles.begin(), p.regles.end());
    }
    if (c.inconnu == nullptr) {
        EXPECT_TRUE(detections.empty()) << Resume(detections);
    } else {
        ASSERT_EQ(detections.size(), 1u) << Resume(detections);
        EXPECT_EQ(detections[0].mot, c.inconnu);
        EXPECT_EQ(detections[0].langue, c.langue);
        std::vector<std::string> const &p = detections[0].propositions;
        auto const it = std::find(p.begin(), p.end(), std::string(c.attendu));
        EXPECT_NE(it, p.end()) << Resume(detections);
        EXPECT_LT(it - p.begin(), 5) << Resume(detections);
    }
    if (c.regle == 0) {
        EXPECT_TRUE(regles.empty()) << Resume(regles);
    } else {
        ASSERT_EQ(regles.size(), 1u) << Resume(regles);
        EXPECT_EQ(regles[0].code, c.regle) << Resume(regles);
    }
}

// The modules' rule codes the cases expect.
constexpr int kEspaceManquant = 10;
constexpr int kTypeEspace = 13;

CasLangue const kCitations[] = {
    {"citation_courte_fr", "Il m’a répondu\u00A0: «\u00A0Pas question\u202F!\u00A0»"},
    {"citation_courte_faute_fr", "Il m’a répondu\u00A0: «\u00A0Pas qestion\u202F!\u00A0»", "qestion",
     eLangue::Francais, "question"},
    {"citation_courte_espace_manquant_fr", "Il m’a répondu\u00A0: «\u00A0Pas question!\u00A0»", nullptr,
     eLangue::Invalide, nullptr, kEspaceManquant},
    {"citation_courte_au_milieu_fr", "Elle a crié «\u00A0Au secours\u202F!\u00A0» puis elle est partie en courant."},
    {"citation_courte_milieu_faute_fr", "Elle a crié «\u00A0Au secuors\u202F!\u00A0» puis elle est partie en courant.",
     "secuors", eLangue::Francais, "secours"},
    {"citation_anglaise_fr",
     "Le professeur a cité Shakespeare\u00A0: «\u00A0To be or not to be, that is the question\u00A0», puis il s’est assis."},
    {"citation_anglaise_faute_fr",
     "Le professeur a cité Shakespeare\u00A0: «\u00A0To be or not to be, that is the qestion\u00A0», puis il s’est assis.",
     "qestion", eLangue::Anglais, "question"},
    {"citation_anglaise_longue_faute_fr",
     "Sur la porte, on lisait\u00A0: «\u00A0Please close the door behind you when you leave the libary\u00A0».",
     "libary", eLangue::Anglais, "library"},
};

INSTANTIATE_TEST_SUITE_P(Citations, Langues, ::testing::ValuesIn(kCitations),
                         [](auto const &i) { return std::string(i.param.nom); });

CasLangue const kPhrasesCourtes[] = {
    {"entre_phrases_fr",
     "Nous avons parlé du projet toute la soirée avec nos collègues. Bonne idée, ça\u202F! Nous commencerons demain."},
    {"entre_phrases_faute_fr",
     "Nous avons parlé du projet toute la soirée avec nos collègues. Bonne idé, ça\u202F! Nous commencerons demain.",
     "idé", eLangue::Francais, "idée"},
    {"apres_phrase_fr", "Nous avons parlé du projet toute la soirée avec nos collègues. Bonne idée, ça\u202F!"},
    {"espace_ordinaire_fr", "Nous avons parlé du projet toute la soirée avec nos collègues. Bonne idée, ça !", nullptr,
     eLangue::Invalide, nullptr, kTypeEspace},
    {"seule_fr", "Bonne idée, ça\u202F!"},
    {"entre_phrases_en",
     "We talked about the project all evening with our colleagues. Good idea, that! We will start tomorrow."},
    {"apres_phrase_en", "We talked about the project all evening with our colleagues. Thanks a lot!"},
    // After a sentence of the other language: its own words decide.
    {"apres_phrase_anglaise_fr", "We talked about the project all evening with our colleagues. Bonne idée, ça\u202F!"},
    {"apres_phrase_anglaise_faute_fr", "We talked about the project all evening with our colleagues. Bonne idé, ça\u202F!",
     "idé", eLangue::Francais, "idée"},
    {"apres_phrase_francaise_en", "Nous avons parlé du projet toute la soirée avec nos collègues. Thanks a lot!"},
    // Words of both languages: the previous sentence's language.
    {"mots_des_deux_langues_fr", "Nous avons parlé du projet toute la soirée avec nos collègues. Bravo, Paul\u202F!"},
    {"mots_des_deux_langues_espace_fr", "Nous avons parlé du projet toute la soirée avec nos collègues. Bravo, Paul !",
     nullptr, eLangue::Invalide, nullptr, kTypeEspace},
    {"mots_des_deux_langues_en", "We talked about the project all evening with our colleagues. Bravo, Paul!"},
    {"faute_en", "We talked about the project all evening with our colleagues. Good idea, thta!", "thta",
     eLangue::Anglais, "that"},
};

INSTANTIATE_TEST_SUITE_P(PhrasesCourtes, Langues, ::testing::ValuesIn(kPhrasesCourtes),
                         [](auto const &i) { return std::string(i.param.nom); });

// French sentences of technical documentation that name things in English
// (Debian's release names, a package's name): still French, so their French
// words are never checked in English; the English names may be reported.
struct CasMixte {
    char const *nom;
    char const *texte;
};

class PhrasesMixtes : public BoutEnBout, public ::testing::WithParamInterface<CasMixte> {};

TEST_P(PhrasesMixtes, RestentFrancaises)
{
    CasMixte const &c = GetParam();
    for (PhraseAnalysee const &p : Analyse({c.texte})) {
        EXPECT_EQ(p.langues, kFrancais) << p.texte;
        for (evaluation::Detection const &d : p.detections)
            EXPECT_EQ(d.langue, eLangue::Francais) << d.mot << " in " << p.texte;
    }
}

CasMixte const kMixtes[] = {
    {"deux_noms_anglais", "Après 5 jours, XYZ-3.7 migre d'unstable vers testing."},
    {"deux_noms_et_date", "Donc le 15 juin, testing et unstable ont toutes deux XYZ-3.7 dans leurs dépôts."},
    {"sigle_et_nom", "Le 25 juin, quelqu'un utilisant testing ou unstable découvre un bogue RC dans XYZ-3.7."},
    {"nom_de_paquet", "Vous êtes intéressé par le paquet XYZ."},
};

// A list whose items wrap under their text (the layout of Debian's FAQ): an
// item's wrapped line is no sentence of its own, so "unstable XYZ-3.7." alone
// cannot make the next item English.
TEST_F(BoutEnBout, ListeAPucesEnRetraitSuspendu)
{
    auto const r = Analyse({"      * Le 10 juin, la version dans testing est XYZ-3.6 et dans\n"
                            "        unstable XYZ-3.7.\n\n"
                            "      * Après 5 jours, XYZ-3.7 migre d'unstable vers testing.\n\n"
                            "      * Donc le 15 juin, testing et unstable ont toutes deux XYZ-3.7\n"
                            "        dans leurs dépôts.\n\n"
                            "      * Let's say, the user of testing distribution sees that a new\n"
                            "        XYZ package is available and updates the XYZ-3.6 to XYZ-3.7.\n"});
    ASSERT_EQ(r.size(), 4u);
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].langues, i == 3 ? kAnglais : kFrancais) << r[i].texte;
        for (evaluation::Detection const &d : r[i].detections)
            EXPECT_EQ(d.langue, eLangue::Francais) << d.mot << " in " << r[i].texte;
    }
}

INSTANTIATE_TEST_SUITE_P(Documentation, PhrasesMixtes, ::testing::ValuesIn(kMixtes),
                         [](auto const &i) { return std::string(i.param.nom); });

// A controller created without an imposed language finds the English sentence
// of a French text, and checks it in English.
TEST_F(BoutEnBout, PhraseAnglaiseDUnTexteFrancais)
{
    auto const r = Analyse({"Le chat dort sur le canapé depuis le début de la matinée. "
                            "The weather was lovely during the whole of our holidy by the sea. "
                            "Nous partirons demain matin si le temps le permet."});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].langues, kFrancais) << r[0].texte;
    EXPECT_EQ(r[1].langues, kAnglais) << r[1].texte;
    EXPECT_EQ(r[2].langues, kFrancais) << r[2].texte;
    ASSERT_EQ(r[1].detections.size(), 1u) << Resume(r[1].detections);
    EXPECT_EQ(r[1].detections[0].mot, "holidy");
    EXPECT_EQ(r[1].detections[0].langue, eLangue::Anglais);
    EXPECT_TRUE(r[0].detections.empty() && r[2].detections.empty());
}

} // namespace
