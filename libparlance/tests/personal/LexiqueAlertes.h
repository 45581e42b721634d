#pragma once

// A mini lexicon for the alert-rule tests: word results with a code, a written
// form, a language, a representative's identity and categories, and a lexical
// interface that finds them again by code and records the words it was asked to
// prepare. A code the lexicon does not hold gives null; the code "VIDE" gives an
// empty word result.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace essai_alertes {

struct EntreeLexique {
    UniChaine code;
    UniChaine mot;
    eLangue langue = eLangue::Francais;
    IdMot representant;
    UniChaine categ;
    UniChaine categLongue;
    bool exclu = false;
};

class MotAlerte : public fixture::MotResultatNeutre {
public:
    explicit MotAlerte(EntreeLexique entree, bool vide = false) : entree(std::move(entree)), vide(vide) {}

    UniChaine ChaineMot() const override { return entree.mot; }
    UniChaine const &ChaineCateg() const override { return entree.categ; }
    IdMot DonneIdMotRepresentant() const override { return entree.representant; }
    eLangue DonneLangue() const override { return entree.langue; }
    UniChaine DonneFragmentEncoday(bool) const override { return entree.code; }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotAlerte(*this); }
    bool EstVide() const override { return vide; }
    bool EstExcluDeLAnalyse(bool) const override { return entree.exclu; }

    EntreeLexique entree;
    bool vide;
};

// Words of both languages, with their codes.
inline std::vector<EntreeLexique> LexiqueParDefaut()
{
    return {
        {u"FR:chat", u"chat", eLangue::Francais, IdMot(u"DFR", 101), u"n.m.", u"nom masculin"},
        {u"FR:chien", u"chien", eLangue::Francais, IdMot(u"DFR", 102), u"n.m.", u"nom masculin"},
        {u"FR:pallier", u"pallier", eLangue::Francais, IdMot(u"DFR", 103), u"v.tr.", u"verbe transitif"},
        {u"FR:remedier", u"remédier", eLangue::Francais, IdMot(u"DFR", 104), u"v.tr.ind.", u"verbe transitif indirect"},
        {u"FR:exclu", u"zut", eLangue::Francais, IdMot(u"DFR", 105), u"interj.", u"interjection", true},
        {u"EN:colour", u"colour", eLangue::Anglais, IdMot(u"DEN", 201), u"n.", u"noun"},
        {u"EN:color", u"color", eLangue::Anglais, IdMot(u"DEN", 202), u"n.", u"noun"},
        {u"EN:utilize", u"utilize", eLangue::Anglais, IdMot(u"DEN", 203), u"v.", u"verb"},
        {u"EN:use", u"use", eLangue::Anglais, IdMot(u"DEN", 204), u"v.", u"verb"},
    };
}

class RovavoAlertes : public fixture::InterfaceRovavoNeutre {
public:
    RovavoAlertes() : RovavoAlertes(LexiqueParDefaut()) {}
    explicit RovavoAlertes(std::vector<EntreeLexique> const &entrees)
    {
        for (auto const &e : entrees)
            lexique.emplace(e.code.Texte(), e);
    }

    // The word of a code as a look-up gives it; null when unknown.
    std::unique_ptr<MotAlerte> Mot(char16_t const *code) const
    {
        auto const it = lexique.find(code);
        return it == lexique.end() ? nullptr : std::make_unique<MotAlerte>(it->second);
    }

    InterfaceRovavo_MotResultat *MotResultatAvecFragmentEncoday(UniChaine const &code, UniChaine *, bool,
                                                                bool) override
    {
        codesDemandes.push_back(code);
        if (code == UniChaine(u"VIDE"))
            return new MotAlerte(EntreeLexique{}, true);
        auto const it = lexique.find(code.Texte());
        return it == lexique.end() ? nullptr : new MotAlerte(it->second);
    }
    void PrepareMotRetrouve(InterfaceRovavo_MotResultat *mot, bool) override
    {
        preparations.push_back(mot == nullptr ? UniChaine(u"<nul>") : mot->ChaineMot());
    }
    UniChaine DonneCategLongueMot(InterfaceRovavo_MotResultat const *mot, bool, bool, bool) override
    {
        auto const *m = dynamic_cast<MotAlerte const *>(mot);
        return m ? m->entree.categLongue : UniChaine();
    }

    std::map<std::u16string, EntreeLexique> lexique;
    std::vector<UniChaine> codesDemandes;
    std::vector<UniChaine> preparations;
};

} // namespace essai_alertes
