#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"

namespace {

using fixture::ConstructeurPhrase;
using fixture::PhraseConstruite;

std::shared_ptr<PhraseConstruite> Phrase_(char16_t const *texte = u"Une phrase .")
{
    return ConstructeurPhrase(texte).Construis();
}

std::vector<PhraseImpl *> Dependantes(PhraseImpl const &p)
{
    std::vector<PhraseImpl *> v;
    for (auto const &w : p.DonnePhrasesQuiDependentDeMoi())
        v.push_back(w.lock().get());
    return v;
}

TEST(PhraseDependances, EachDependentIsRecordedOnceNewestFirst)
{
    auto a = Phrase_();
    auto b = Phrase_();
    auto c = Phrase_();
    a->AjoutePhraseQuiDependDeMoi(*b);
    a->AjoutePhraseQuiDependDeMoi(*c);
    a->AjoutePhraseQuiDependDeMoi(*b);
    a->AjoutePhraseQuiDependDeMoi(*a);
    EXPECT_EQ(Dependantes(*a), (std::vector<PhraseImpl *>{c.get(), b.get()}));

    // A sentence no shared pointer owns cannot be held weakly.
    PhraseConstruite seule;
    EXPECT_THROW(a->AjoutePhraseQuiDependDeMoi(seule), std::bad_weak_ptr);
    EXPECT_EQ(Dependantes(*a).size(), 2u);

    // A dead dependent stays as an empty entry; a new sentence is not taken
    // for it.
    b.reset();
    auto d = Phrase_();
    a->AjoutePhraseQuiDependDeMoi(*d);
    EXPECT_EQ(Dependantes(*a), (std::vector<PhraseImpl *>{d.get(), c.get(), nullptr}));
}

TEST(PhraseDependances, DestroyingASentenceRecorrectsItsDependents)
{
    auto a = Phrase_();
    auto b = Phrase_();
    auto c = Phrase_();
    auto morte = Phrase_();
    a->AjoutePhraseQuiDependDeMoi(*b);
    a->AjoutePhraseQuiDependDeMoi(*morte);
    a->AjoutePhraseQuiDependDeMoi(*c);
    morte.reset();
    EXPECT_FALSE(b->DoitEtreRecorrigee());
    a.reset();
    EXPECT_TRUE(b->DoitEtreRecorrigee());
    EXPECT_TRUE(c->DoitEtreRecorrigee());
}

TEST(PhraseDependances, RecorrectionPassesAlongAChain)
{
    // C depends on B, B on A.
    auto a = Phrase_();
    auto b = Phrase_();
    auto c = Phrase_();
    a->AjoutePhraseQuiDependDeMoi(*b);
    b->AjoutePhraseQuiDependDeMoi(*c);
    b->RompsLienAvecPhrasesQuiDependentDeMoi();
    EXPECT_FALSE(a->DoitEtreRecorrigee());
    EXPECT_FALSE(b->DoitEtreRecorrigee());
    EXPECT_TRUE(c->DoitEtreRecorrigee());

    auto d = Phrase_();
    auto e = Phrase_();
    d->AjoutePhraseQuiDependDeMoi(*e);
    d->PhraseDontJeDependsMeurt();
    EXPECT_TRUE(d->DoitEtreRecorrigee());
    EXPECT_TRUE(e->DoitEtreRecorrigee());
    // The lists stay as they were.
    EXPECT_EQ(Dependantes(*d).size(), 1u);
}

TEST(PhraseDependances, ACycleEnds)
{
    // A -> B -> C -> A, and D hangs off C.
    auto a = Phrase_();
    auto b = Phrase_();
    auto c = Phrase_();
    auto d = Phrase_();
    a->AjoutePhraseQuiDependDeMoi(*b);
    b->AjoutePhraseQuiDependDeMoi(*c);
    c->AjoutePhraseQuiDependDeMoi(*a);
    c->AjoutePhraseQuiDependDeMoi(*d);
    a->RompsLienAvecPhrasesQuiDependentDeMoi();
    for (auto const &p : {a, b, c, d})
        EXPECT_TRUE(p->DoitEtreRecorrigee());

    // Destroying sentences of a cycle ends too, and reaches those still alive.
    auto x = Phrase_();
    auto y = Phrase_();
    x->AjoutePhraseQuiDependDeMoi(*y);
    y->AjoutePhraseQuiDependDeMoi(*x);
    x.reset();
    EXPECT_TRUE(y->DoitEtreRecorrigee());
    y.reset();
}

TEST(PhraseDependances, ALongChainIsWalkedWithoutDeepRecursion)
{
    // Each sentence depends on the one before it; the first goes away.
    constexpr int kLongueur = 20000;
    std::vector<std::shared_ptr<PhraseConstruite>> chaine;
    for (int i = 0; i < kLongueur; ++i) {
        chaine.push_back(Phrase_(u"x"));
        if (i > 0)
            chaine[static_cast<std::size_t>(i - 1)]->AjoutePhraseQuiDependDeMoi(*chaine.back());
    }
    chaine.front().reset();
    EXPECT_TRUE(chaine.back()->DoitEtreRecorrigee());
    EXPECT_TRUE(chaine[1]->DoitEtreRecorrigee());
}

TEST(PhraseDependances, DependentsAddedFromSeveralThreads)
{
    // Analyses running at once add dependents to the same sentences while
    // others pass the re-correction on through them.
    constexpr int kNbPhrases = 40;
    constexpr int kNbFils = 6;
    std::vector<std::shared_ptr<PhraseConstruite>> phrases;
    for (int i = 0; i < kNbPhrases; ++i)
        phrases.push_back(Phrase_());
    std::atomic<bool> depart{false};
    std::vector<std::thread> fils;
    for (int f = 0; f < kNbFils; ++f) {
        fils.emplace_back([&, f] {
            while (!depart.load())
                std::this_thread::yield();
            for (int tour = 0; tour < 3; ++tour) {
                for (int i = 0; i < kNbPhrases; ++i) {
                    // Every sentence depends on the two before it (and, for the
                    // first ones, on the last: a cycle).
                    phrases[(i + kNbPhrases - 1) % kNbPhrases]->AjoutePhraseQuiDependDeMoi(*phrases[i]);
                    phrases[(i + kNbPhrases - 2) % kNbPhrases]->AjoutePhraseQuiDependDeMoi(*phrases[i]);
                    if (f == 0 && i % 10 == 0)
                        phrases[i]->RompsLienAvecPhrasesQuiDependentDeMoi();
                }
            }
        });
    }
    depart = true;
    for (auto &t : fils)
        t.join();
    for (int i = 0; i < kNbPhrases; ++i) {
        SCOPED_TRACE(i);
        auto const dependantes = Dependantes(*phrases[static_cast<std::size_t>(i)]);
        ASSERT_EQ(dependantes.size(), 2u);
        EXPECT_NE(dependantes[0], dependantes[1]);
    }
    // The walk from one sentence flags every sentence it reaches and stops at
    // those already flagged: the links broken while the threads ran flagged some,
    // depending on the interleaving. What it must reach is worked out first.
    std::set<PhraseImpl const *> atteintes;
    std::vector<PhraseImpl const *> aVoir{phrases[5].get()};
    while (!aVoir.empty()) {
        PhraseImpl const *p = aVoir.back();
        aVoir.pop_back();
        for (PhraseImpl *d : Dependantes(*p))
            if (d != nullptr && atteintes.insert(d).second && !d->DoitEtreRecorrigee())
                aVoir.push_back(d);
    }
    ASSERT_FALSE(atteintes.empty());
    phrases[5]->RompsLienAvecPhrasesQuiDependentDeMoi();
    for (PhraseImpl const *p : atteintes)
        EXPECT_TRUE(p->DoitEtreRecorrigee());
}

TEST(PhraseDependances, SimilarSentences)
{
    struct Cas {
        char const *nom;
        char16_t const *a;
        char16_t const *b;
        bool attendu;
    };
    Cas const cas[] = {
        {"one word changed", u"Le chat dort sur le canapé du salon .", u"Le chien dort sur le canapé du salon .",
         true},
        {"trailing blanks do not count", u"Il pleut ce matin .   ", u"Il pleut ce matin .", true},
        {"nothing in common", u"Le chat dort sur le canapé .", u"Quelle belle journée !", false},
    };
    for (Cas const &c : cas) {
        auto a = Phrase_(c.a);
        auto b = Phrase_(c.b);
        EXPECT_EQ(a->PhrasesSimilaires(*b, false), c.attendu) << c.nom;
    }
}

TEST(PhraseDependances, AKeptSentenceAnalysedAgain)
{
    // The kept sentence S, the sentence N of the new cut with its text, and
    // the sentence before S in the new cut.
    struct Cas {
        char const *nom;
        std::function<ConstructeurPhrase()> s;
        std::function<ConstructeurPhrase()> n;
        char16_t const *precedente;
        bool forcee;
        bool attendu;
    };
    auto ouvre = [](char16_t const *t, int32_t rc = 0) {
        return [t, rc] { return ConstructeurPhrase(t).Paragraphe(true, rc, false); };
    };
    Cas const cas[] = {
        {"unchanged", ouvre(u"Il dort ."), ouvre(u"Il dort ."), nullptr, false, false},
        {"forced to re-correct", ouvre(u"Il dort ."), ouvre(u"Il dort ."), nullptr, true, true},
        {"its text gained an italic span",
         ouvre(u"Il dort ."), [] { return ConstructeurPhrase(u"Il dort .").Paragraphe(true, 0, false).AttributCaracteres(3, 4, 1); },
         nullptr, false, true},
        {"its intrusions read otherwise", ouvre(u"Il (|oui|) dort ."), ouvre(u"Il (|oui|) dort ."), nullptr, false, true},
        {"its line break disappeared", ouvre(u"Il dort .", 1), ouvre(u"Il dort ."), nullptr, false, true},
        {"it now follows a semicolon", ouvre(u"il dort ."), ouvre(u"il dort ."), u"Il pleut ;", false, true},
        // A mark typed before it in its zone: the new cut puts the sentence in
        // a quotation, or takes it out, or in another kind of intrusion.
        {"it now stands in a quotation", ouvre(u"Il dort ."),
         [] { return ConstructeurPhrase(u"Il dort .").Paragraphe(true, 0, false).NiveauIntronPhrase(1, eTypeIntron(3)); },
         nullptr, false, true},
        {"it no longer stands in a quotation",
         [] { return ConstructeurPhrase(u"Il dort .").Paragraphe(true, 0, false).NiveauIntronPhrase(1, eTypeIntron(3)); },
         ouvre(u"Il dort ."), nullptr, false, true},
        {"same level, another kind of intrusion",
         [] { return ConstructeurPhrase(u"Il dort .").Paragraphe(true, 0, false).NiveauIntronPhrase(1, eTypeIntron(3)); },
         [] { return ConstructeurPhrase(u"Il dort .").Paragraphe(true, 0, false).NiveauIntronPhrase(1, eTypeIntron(1)); },
         nullptr, false, true},
        {"the same intrusion",
         [] { return ConstructeurPhrase(u"Il dort .").Paragraphe(true, 0, false).NiveauIntronPhrase(2, eTypeIntron(3)); },
         [] { return ConstructeurPhrase(u"Il dort .").Paragraphe(true, 0, false).NiveauIntronPhrase(2, eTypeIntron(3)); },
         nullptr, false, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::shared_ptr<PhraseConstruite> precedente;
        ConstructeurPhrase cs = c.s();
        if (c.precedente != nullptr) {
            precedente = ConstructeurPhrase(c.precedente).Construis();
            cs.Paragraphe(false, 0, false).Apres(precedente.get());
        }
        auto s = cs.Construis();
        auto n = c.n().Construis();
        if (c.forcee)
            s->ForceRecorrection();
        EXPECT_EQ(s->DoitEtreReanalysee(precedente.get(), *n, nullptr, nullptr), c.attendu);
    }
}

TEST(PhraseDependances, AReanalysisTestUpdatesTheKeptSentence)
{
    auto s = ConstructeurPhrase(u"Il dort .").Paragraphe(true, 1, false).Construis();
    auto n = ConstructeurPhrase(u"Il dort .").Paragraphe(true, 0, false).Construis();
    EXPECT_TRUE(s->DoitEtreReanalysee(nullptr, *n, nullptr, nullptr));
    EXPECT_EQ(s->NbreDeRC(), 0);

    auto p = ConstructeurPhrase(u"Il pleut ;").Construis();
    auto t = ConstructeurPhrase(u"il vente .").Apres(p.get()).Construis();
    auto m = ConstructeurPhrase(u"il vente .").Construis();
    EXPECT_TRUE(t->DoitEtreReanalysee(p.get(), *m, nullptr, nullptr));
    EXPECT_FALSE(t->EstEnDebutDeParagr());
    // Asked again, nothing changed any more.
    EXPECT_FALSE(t->DoitEtreReanalysee(p.get(), *m, nullptr, nullptr));
}

} // namespace
