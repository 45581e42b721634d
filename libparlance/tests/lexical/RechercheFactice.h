#pragma once

// Fakes of the dictionary side for the tests of the lexical interface: dictionary
// forms whose look-up properties a test sets, a dictionary search that answers
// each query from a table of forms (and records the options it was given), a
// per-language interface whose module operations are GMock methods, and its
// word results.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/text/InterfaceRechercheDico.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/tests/text/DictionnaireJouet.h"

namespace lexicalfactice {

class Forme : public jouet::FormeFactice {
public:
    Forme(std::u16string const &texte, unsigned int noMot, char16_t const *ident = u"FR",
          eLangue langue = eLangue::Francais)
        : jouet::FormeFactice(texte, noMot), ident(ident), langue(langue), noForme(noMot)
    {
    }
    nbk::ChaineN IdentDico() const override { return ident; }
    unsigned int NoForme() const override { return noForme; }
    unsigned int NoEntreeDico() const override { return noEntree ? noEntree : noMot; }
    eLangue Langue() const override { return langue; }
    bool EstFormeRetenue() const override { return retenue; }
    bool EstFormeApprochee() const override { return approchee; }
    bool EstFormeMarquee() const override { return marquee; }
    bool EstFormeDeRepli() const override { return repli; }

    nbk::ChaineN ident;
    eLangue langue;
    unsigned int noForme;
    unsigned int noEntree = 0;
    bool retenue = true;
    bool approchee = false;
    bool marquee = false;
    bool repli = false;
};

inline std::shared_ptr<Forme> NouvelleForme(std::u16string const &texte, unsigned int noMot,
                                            char16_t const *ident = u"FR", eLangue langue = eLangue::Francais)
{
    return std::make_shared<Forme>(texte, noMot, ident, langue);
}

// A dictionary whose every query answers the forms filed under the searched text
// (exactly as given); it records the options of each query. Any thread.
class Dictionnaire : public rdico::InterfaceRechercheDico {
public:
    Dictionnaire(char16_t const *ident, uint32_t masque, bool merlace) : ident(ident), masque(masque), merlace(merlace)
    {
    }

    void Ajoute(std::u16string const &cle, std::shared_ptr<rdico::InfoFormeDico> forme)
    {
        formes[cle].push_back(std::move(forme));
    }

    void DonneMots(nbk::ChaineN const &texte, TableOptions const &options, rdico::ListeInfoFormes &resultats,
                   rdico::DelegueInterruptionRecherche *) override
    {
        Repond(u"=", texte, options, resultats);
    }
    void DonneMotsCommencant(nbk::ChaineN const &texte, TableOptions const &options,
                             rdico::ListeInfoFormes &resultats, rdico::DelegueInterruptionRecherche *) override
    {
        Repond(u"^", texte, options, resultats);
    }
    void DonneMotsAvecJoker(nbk::ChaineN const &texte, TableOptions const &options,
                            rdico::ListeInfoFormes &resultats, rdico::DelegueInterruptionRecherche *) override
    {
        Repond(u"*", texte, options, resultats);
    }
    void DonneMotsAnagrammes(nbk::ChaineN const &texte, TableOptions const &options,
                             rdico::ListeInfoFormes &resultats, rdico::DelegueInterruptionRecherche *) override
    {
        Repond(u"~", texte, options, resultats);
    }
    void DonneMotPourNos(nbk::ListeT<unsigned int> const &, nbk::ListeT<rdico::ListeInfoFormes> &,
                         rdico::InterfaceRechercheDicoStructure *, rdico::DelegueInterruptionRecherche *) override
    {
    }
    IndexRechercheAvancee *PrendsIndexRechercheAvancee() override { return nullptr; }
    void RelacheIndexRechercheAvancee(IndexRechercheAvancee *) override {}
    bool EstDicoMerlace() const override { return merlace; }
    nbk::ChaineN DonneIdentDico() const override { return ident; }
    uint32_t DonneMasqueLangues() const override { return masque; }
    bool VerifieValiditeMotResultat(InterfaceRovavo_MotResultat const &mot) const override
    {
        return valide ? valide(mot) : true;
    }

    // The queries in order: their kind ("=", "^", "*", "~"), text and options.
    struct Requete {
        std::u16string type;
        std::u16string texte;
        TableOptions options;
    };
    std::vector<Requete> Requetes() const
    {
        std::lock_guard verrou(mutex);
        return requetes;
    }
    uint64_t Option(std::size_t i, UniChaine const &cle) const
    {
        auto const r = Requetes();
        return r.at(i).options.ValeurPour(cle);
    }

    nbk::ChaineN ident;
    uint32_t masque;
    bool merlace;
    // The forms answered to each kind of query for each text: key = kind + text.
    std::map<std::u16string, std::vector<std::shared_ptr<rdico::InfoFormeDico>>> formes;
    std::function<bool(InterfaceRovavo_MotResultat const &)> valide;
    // When set, a query it refuses (kind, options) answers nothing.
    std::function<bool(std::u16string const &, TableOptions const &)> repond;
    // When set, runs on each query before it answers (on the query's thread).
    std::function<void(std::u16string const &)> pendant;

private:
    void Repond(std::u16string const &type, nbk::ChaineN const &texte, TableOptions const &options,
                rdico::ListeInfoFormes &resultats)
    {
        std::u16string const t = texte.DonneWCString();
        {
            std::lock_guard verrou(mutex);
            requetes.push_back({type, t, options});
        }
        if (pendant)
            pendant(type);
        if (repond && !repond(type, options))
            return;
        for (char const *prefixe : {"", "?"}) {
            std::u16string cle = (prefixe[0] ? u"?" : type) + t;
            auto const it = formes.find(cle);
            if (it != formes.end())
                for (auto const &f : it->second)
                    resultats.Ajoute(f);
        }
    }

    mutable std::mutex mutex;
    std::vector<Requete> requetes;
};

// The word result a per-language interface makes of a form: its text, its
// number and dictionary, the mask bits it was given.
class Mot : public fixture::MotResultatImplNeutre {
public:
    Mot(std::shared_ptr<rdico::InfoFormeDico> const &forme, uint32_t masque)
        : fixture::MotResultatImplNeutre(UniChaine(forme->Forme()), UniChaine(), UniChaine(u"n"), UniChaine(u"n"),
                                         static_cast<int32_t>(forme->DonneNoCateg()), {}, 0, 0, masque, 0, 0, 0,
                                         static_cast<int32_t>(forme->DonneNoMot()),
                                         static_cast<int32_t>(forme->DonneNoMot()), kMotResNormal, forme->IdentDico(),
                                         forme),
          langue(forme->Langue())
    {
        formeCanonique = UniChaine(forme->Forme());
    }
    eLangue DonneLangue() const override { return langue; }
    bool CategEquivalente(InterfaceRovavo_MotResultat const *autre, bool) const override
    {
        return autre && autre->NoCateg() == noCateg;
    }
    InterfaceRovavo_MotResultat *Clone() const override { return new Mot(*this); }
    bool EstInterjection() const override { return interjection; }
    UniChaine DonneCategPourEntreposageExterne() const override { return categExterne; }
    void MetsMasque(uint32_t m) { masqueFormat = m; }

    eLangue langue;
    bool interjection = false;
    UniChaine categExterne;
};

// A per-language interface: its module operations are GMock methods; by default it
// makes a Mot of each form and classifies pseudo entries 3, other words 0.
class InterfaceLangue : public InterfaceRovavoImpl {
public:
    InterfaceLangue(ContextePerso const &contexte, InterfaceRovavoML *ml, eLangue langue)
        : InterfaceRovavoImpl(contexte, ml), langue(langue)
    {
        using testing::_;
        ON_CALL(*this, CreeMotResultatPourForme(_, _, _))
            .WillByDefault([](std::shared_ptr<rdico::InfoFormeDico> const &f, uint32_t masque, nbk::ChaineN const &) {
                return new Mot(f, masque);
            });
        // Pseudo entries are skipped by the class index, dictionary words are not.
        ON_CALL(*this, DonneClasseMot(_)).WillByDefault([](InterfaceRovavo_MotResultat const *m) {
            return dynamic_cast<MotResultatAmbi const *>(m) ? 3 : 0;
        });
    }
    MOCK_METHOD(InterfaceRovavo_MotResultat *, CreeMotResultatPourForme,
                (std::shared_ptr<rdico::InfoFormeDico> const &, uint32_t, nbk::ChaineN const &), (override));
    MOCK_METHOD(InterfaceRovavo *, DonneInterfaceRovavoPourLangue, (eLangue), (override));
    MOCK_METHOD(InterfaceRovavo_MotResultat *, DonneMotResultatPourNoMot, (int, eLangue, bool, bool), (override));
    MOCK_METHOD(void, PrepareMotResultat, (InterfaceRovavo_MotResultat *), (override));
    MOCK_METHOD(UniChaine, DonneChaineMotPourNoMot, (int, eLangue), (override));
    MOCK_METHOD(UniChaine, DonneChaineCategPourNoMot, (int, eLangue, bool *), (override));
    MOCK_METHOD(int32_t, DonneClasseMot, (InterfaceRovavo_MotResultat const *), (override));
    MOCK_METHOD(void, DonneChainesPourHomographes, (InterfaceRovavo_MotResultat const &, std::set<UniChaine> &),
                (override));
    MOCK_METHOD(void, DonneListeHomographes,
                (InterfaceRovavo_MotResultat const &, UniChaine const &, std::list<InterfaceRovavo_MotResultat *> &,
                 bool, uint32_t),
                (override));
    MOCK_METHOD(InterfaceRovavo_MotResultat *, MotResultatAvecFragmentEncoday, (UniChaine const &, UniChaine *, bool, bool),
                (override));
    MOCK_METHOD(void, MetsContextePerso, (ContextePerso const *), (override));

    eLangue langue;
};

// Releases the word results of a list at the end of a test.
struct StLibereMots {
    std::list<InterfaceRovavo_MotResultat *> &liste;
    ~StLibereMots()
    {
        for (auto *m : liste)
            delete m;
        liste.clear();
    }
};

inline std::vector<std::u16string> Textes(std::list<InterfaceRovavo_MotResultat *> const &liste)
{
    std::vector<std::u16string> t;
    for (auto const *m : liste)
        t.push_back(m->ChaineMot().Texte());
    return t;
}

} // namespace lexicalfactice
