#pragma once

// The word families of the engine on the staged modules, for the list work's
// tests: a family controller that serves the real families of a word number
// (members, then the suppletive forms of each family), and words made by hand
// for the cases the modules cannot be relied on to hold.

#include <algorithm>
#include <memory>
#include <vector>

#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

#include "Quorvel/tests/soutien/OuvrageNeutre.h"
#include "Quorvel/dictionaries/CtrlFamille.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace famille_reelle {

// An engine result with the fields the list reads, for the hand-made words.
class MotEssai : public fixture::MotResultatNeutre {
public:
    MotEssai(UniChaine tri, int32_t no) : tri(std::move(tri)), no(no) {}
    UniChaine ChaineMotPourTri() const override { return tri; }
    int32_t NoMot() const override { return no; }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotEssai(tri, no); }
    bool EstVide() const override { return false; }

private:
    UniChaine tri;
    int32_t no;
};

struct Mot {
    QString mot;
    QString categorie;
    QString cle;
    int frequence = 0;
    int no = 0;
    bool suppletif = false;
    bool gras = false;
    bool sansMoteur = false;
    QString tri; // the engine's sort form; the null string when empty
};

inline std::shared_ptr<CtrlFamille::MotResultat> Fais(Mot const &m)
{
    auto r = std::make_shared<CtrlFamille::MotResultat>();
    r->mot = m.mot;
    r->categorie = m.categorie;
    r->cleTriCategorie = m.cle;
    r->frequenceTotale = m.frequence;
    r->masqueFormat = m.gras ? 0x100 : 0;
    r->suppletif = m.suppletif;
    r->description = QStringLiteral("description de ") + m.mot;
    if (!m.sansMoteur)
        r->motResultat = std::make_unique<MotEssai>(UniChaine(m.tri), m.no);
    return r;
}

inline CtrlDictionnaires::ListeGroupes Groupes(std::vector<std::vector<Mot>> const &groupes)
{
    CtrlDictionnaires::ListeGroupes liste;
    for (auto const &g : groupes) {
        liste.emplace_back();
        for (Mot const &m : g)
            liste.back().push_back(Fais(m));
    }
    return liste;
}

// The family controller of the tests: it serves the groups it was given.
class CtrlFamilleEssai : public essais::OuvrageNeutre<CtrlFamille> {
public:
    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override { return CtrlFamille::DonneTypeOuvrage(); }

public:
    void ChercheVedette(UniChaine const &, InterfaceRovavo_MotResultat const *, int) override {}
    void PrendsMot(InterfaceRovavo_MotResultat const *, UniChaine const &) override {}
    bool RafraichisSiNecessaire() override { return false; }
    UniChaine DonneDonneesEtat() override { return UniChaine(); }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    ListeGroupes const *DonneListeSpecifique() override { return aucun ? nullptr : &groupes; }

    ListeGroupes groupes;
    bool aucun = false;
};

// The engine started once for a suite, on the staged modules; the collation
// fixed to French so that accented words sort alike everywhere.
class Moteur {
public:
    static void Demarre()
    {
        localeAvant = QLocale();
        langAvant = qgetenv("LANG");
        qputenv("LANG", "fr_FR.UTF-8");
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QString const bin = QFileInfo(QStringLiteral(QUORVEL_PROGRAMME)).absolutePath();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(bin));
        contexte = libparlance::AlloueContextePerso().release();
        InitLocaleLibparlance(*contexte->DonneContexteLocalisation());
        libparlance::TableErreursChargement table;
        code = libparlance::InitLib(*contexte, typPlateformeLinux, 2 | 4, true, &table, false, true, false);
        if (code == libparlance::kChargementReussi)
            interface = InterfaceRovavo::CreeInstanceUnique(*contexte).release();
    }
    static void Arrete()
    {
        delete interface;
        interface = nullptr;
        libparlance::FinaliseLib();
        delete contexte;
        contexte = nullptr;
        libparlance::DechargeLib();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
        // The next suites of the program find the collation they started with.
        QLocale::setDefault(localeAvant);
        qputenv("LANG", langAvant);
    }

    // Real French words of the staged module, from word number premier on,
    // grouped as a family controller groups them: the words of one category
    // together, groups in the order their first word came; the last word of a
    // group of three or more is marked suppletive (the staged modules hold no
    // family table of their own, so the grouping is the test's).
    static CtrlDictionnaires::ListeGroupes MotsReels(int premier, std::size_t nombre)
    {
        auto *impl = dynamic_cast<InterfaceRovavoImpl *>(interface);
        CtrlDictionnaires::ListeGroupes groupes;
        if (impl == nullptr)
            return groupes;
        std::vector<QString> categories;
        std::size_t pris = 0;
        for (int n = premier; n < premier + 200000 && pris < nombre; ++n) {
            std::unique_ptr<InterfaceRovavo_MotResultat> m(impl->DonneMotResultatPourNoMot(n, eLangue::Francais, false, false));
            if (m == nullptr || m->ChaineMot().EstVide())
                continue;
            auto r = std::make_shared<CtrlFamille::MotResultat>();
            r->mot = m->ChaineMot();
            r->categorie = m->ChaineCateg();
            r->cleTriCategorie = m->ChaineCategPourTri();
            r->frequenceTotale = m->DonneFreqTotaleDuMot();
            r->masqueFormat = m->MasqueFormat();
            r->description = m->FormeCanonique();
            r->motResultat = std::move(m);
            QString const categorie = r->categorie;
            auto const place = std::find(categories.begin(), categories.end(), categorie);
            std::size_t const g = static_cast<std::size_t>(place - categories.begin());
            if (place == categories.end()) {
                categories.push_back(categorie);
                groupes.emplace_back();
            }
            groupes[g].push_back(std::move(r));
            ++pris;
        }
        for (CtrlDictionnaires::GroupeMots &g : groupes) {
            if (g.size() >= 3)
                static_cast<CtrlFamille::MotResultat &>(*g.back()).suppletif = true;
        }
        return groupes;
    }

    static inline QLocale localeAvant;
    static inline QByteArray langAvant;
    static inline ContextePerso *contexte = nullptr;
    static inline InterfaceRovavo *interface = nullptr;
    static inline libparlance::ErreurChargement code = libparlance::kChargementReussi;
};

} // namespace famille_reelle
