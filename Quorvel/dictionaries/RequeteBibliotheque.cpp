/*
 * Holds one library request in one of several forms (typed text, encoded word fragment, criterion
 * or saved state as XML) and answers questions about it whatever the form. The questions try the
 * forms in a fixed order, most often text, then state, then fragment, then criterion, so that
 * order decides what a request means. Questions about a word go through DonneMotResultat, which
 * asks the engine once and keeps the record in motCache; whatever replaces the content must empty
 * that cache. SerialiseDansChaine and DeserialiseDeChaine carry the request through a text of
 * fields known by their position.
 */
#include "Quorvel/dictionaries/RequeteBibliotheque.h"

#include <string>
#include <vector>

#include <boost/locale/format.hpp>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/dictionaries/EtatRecherche.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "libcorekit/lexicon/Jetoniseur.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"

namespace {

UniChaine Decimal(int64_t valeur)
{
    return UniChaine(std::to_string(valeur), UniChaine::kCodageUTF8);
}

// Requests never share a criterion: copies, and what DonneCritere hands out, are clones, so
// changing one leaves the other as it was. Null stays null.
std::shared_ptr<CritereRechercheAvancee> Clone(std::shared_ptr<CritereRechercheAvancee> const &critere)
{
    return critere ? critere->Clone() : nullptr;
}

// The short form of a query as one line: the request's name.
UniChaine FormeAbregee(ContextePerso const &perso, std::shared_ptr<CritereRechercheAvancee> const &critere)
{
    UniChaine forme = CtrlRechercheAvancee::PreteFormeAbregee(perso, Clone(critere), false, false, false);
    forme.ConsolideBlancs();
    return forme;
}

// The state the text names, as a plain state: only the fields of the base are
// read. Null when the text cannot be read.
std::unique_ptr<EtatAbstrait> EtatSimple(ContextePerso const &perso, UniChaine const &xml)
{
    auto etat = std::make_unique<EtatAbstrait>();
    if (!RestaureEtatDepuisXml(perso, xml, *etat))
        return nullptr;
    return etat;
}

// For the states that CreeEtatDepuisXml makes, which are given back through Libere. The plain
// states of EtatSimple come from make_unique and are deleted in the ordinary way, so the two kinds
// of pointer must not be mixed.
struct LibereEtat {
    void operator()(EtatAbstrait *e) const
    {
        if (e)
            e->Libere();
    }
};

} // namespace

RequeteBibliotheque::RequeteBibliotheque() = default;

// The cached record is not copied: the copy starts with an empty motCache and looks its word up
// when first asked.
RequeteBibliotheque::RequeteBibliotheque(RequeteBibliotheque const &autre)
    : TexteRecherche(autre.TexteRecherche), EtatXml(autre.EtatXml), FragmentEncoday(autre.FragmentEncoday),
      Critere(Clone(autre.Critere)), MotsProches(autre.MotsProches), TypeOuvrage(autre.TypeOuvrage),
      OptionSupplementaire(false), EstEtatRecherche(autre.EstEtatRecherche), Langue(autre.Langue)
{
}

RequeteBibliotheque &RequeteBibliotheque::operator=(RequeteBibliotheque const &autre)
{
    if (this == &autre)
        return *this;
    TexteRecherche = autre.TexteRecherche;
    EtatXml = autre.EtatXml;
    FragmentEncoday = autre.FragmentEncoday;
    Critere = Clone(autre.Critere);
    Langue = autre.Langue;
    MotsProches = autre.MotsProches;
    EstEtatRecherche = autre.EstEtatRecherche;
    TypeOuvrage = autre.TypeOuvrage;
    // The cached record belongs to the content just replaced; kept, it would make DonneMotResultat
    // answer with the former word.
    motCache.reset();
    return *this;
}

RequeteBibliotheque::~RequeteBibliotheque() = default;

// Keeps only the word's encoded fragment, not the record, which DonneMotResultat finds again from
// it.
RequeteBibliotheque::RequeteBibliotheque(InterfaceRovavo_MotResultat const &mot)
    : FragmentEncoday(mot.DonneFragmentEncoday(false))
{
}

RequeteBibliotheque RequeteBibliotheque::PourFragment(UniChaine fragment)
{
    RequeteBibliotheque requete;
    requete.FragmentEncoday = std::move(fragment);
    return requete;
}

RequeteBibliotheque::RequeteBibliotheque(UniChaine const &texte, eLangue langue, int32_t motsProches,
                                         bool optionSupplementaire)
    : MotsProches(motsProches), OptionSupplementaire(optionSupplementaire), Langue(langue)
{
    MetsTexteRecherche(texte, langue);
}

// Keeps what DonneRequeteMinimale gives, not the criterion received. A null criterion makes a
// request without content, which EstValide refuses.
RequeteBibliotheque::RequeteBibliotheque(std::shared_ptr<CritereRechercheAvancee> const &critere, eLangue langue)
    : Critere(critere ? critere->DonneRequeteMinimale() : nullptr), Langue(langue)
{
}

RequeteBibliotheque::RequeteBibliotheque(ContextePerso const &perso, UniChaine const &vedetteCourante,
                                         EtatAbstrait const &etat)
    : EtatXml(etat.DonneXml()), TypeOuvrage(etat.TypeDictionnaire),
      EstEtatRecherche(etat.TypeDictionnaire == QorvDefs::kDicoRechercheAvancee)
{
    // DonneTexteAffichable shows a word state's ChaineCourante, so a state without one gets the
    // current headword. The state received is const, so a second one is built from its XML,
    // completed and written out again. It comes from CreeEtatDepuisXml because a plain state reads
    // only the base's fields and would lose the rest. If it cannot be built, the XML stays as it
    // was.
    if (etat.ChaineCourante.EstVide() && !EstEtatRecherche) {
        std::unique_ptr<EtatAbstrait, LibereEtat> const refait(CreeEtatDepuisXml(perso, EtatXml));
        if (refait) {
            refait->ChaineCourante = vedetteCourante;
            EtatXml = refait->DonneXml();
        }
    }
    if (etat.OptionRecherche.TousLesResultats)
        MotsProches = 1;
}

void RequeteBibliotheque::MetsTexteRecherche(UniChaine const &texte, eLangue langue)
{
    // A text with wildcards is a pattern, not a word: it becomes a criterion with the
    // "corresponds" operator and TexteRecherche is left alone. The request then counts as an
    // advanced search and is shown by its criterion's short form.
    if (InterfaceRovavo::VedetteContientJokers(texte)) {
        auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
        groupe->ConvertisEnRequeteMotAvecChaineEtOperateur(texte, rechercheavancee::kCorrespond, langue);
        Critere = groupe;
    } else {
        TexteRecherche = texte;
    }
    motCache.reset();
}

std::shared_ptr<CritereRechercheAvancee> RequeteBibliotheque::DonneCritere() const
{
    return Clone(Critere);
}

// A saved state carries its own language, which wins over the Langue field; a state that cannot be
// read gives Invalide, not Langue.
eLangue RequeteBibliotheque::DonneLangue(ContextePerso const &perso) const
{
    if (EtatXml.EstVide())
        return Langue;
    std::unique_ptr<EtatAbstrait> const etat = EtatSimple(perso, EtatXml);
    return etat ? etat->OptionRecherche.Langue : eLangue::Invalide;
}

// Finds the request's word from its fragment, else from its state's fragment, else from the
// state's word number and language. Text, criteria and advanced-search states give null. The cache
// takes ownership of the record the engine returns. A look-up that finds nothing leaves it empty,
// so the next call tries again.
std::shared_ptr<InterfaceRovavo_MotResultat> RequeteBibliotheque::DonneMotResultat(ContextePerso const &perso) const
{
    if (motCache)
        return motCache;
    std::unique_ptr<InterfaceRovavo> const interface = InterfaceRovavo::CreeInstanceUnique(perso);
    if (!interface)
        return nullptr;
    if (!FragmentEncoday.EstVide()) {
        motCache.reset(interface->MotResultatAvecFragmentEncoday(FragmentEncoday, nullptr, false, false));
    } else if (!EtatXml.EstVide() && !EstEtatRecherche) {
        std::unique_ptr<EtatAbstrait> const etat = EtatSimple(perso, EtatXml);
        if (etat && !etat->FragmentEncoday.EstVide()) {
            motCache.reset(interface->MotResultatAvecFragmentEncoday(etat->FragmentEncoday, nullptr, false, false));
        } else if (etat && etat->NoMot != 0) {
            // Only the engine's interfaces find a word again by its number.
            if (auto *impl = dynamic_cast<InterfaceRovavoImpl *>(interface.get()))
                motCache.reset(impl->DonneMotResultatPourNoMot(etat->NoMot, etat->OptionRecherche.Langue, false, false));
        }
    }
    return motCache;
}

bool RequeteBibliotheque::RestaureEtat(ContextePerso const &perso, EtatAbstrait &etat) const
{
    if (EtatXml.EstVide())
        return false;
    return RestaureEtatDepuisXml(perso, EtatXml, etat);
}

// A criterion counts only if it is active for one of the user's active languages, but an inactive
// one does not spoil a request that also has a text, a state or a fragment.
bool RequeteBibliotheque::EstValide(ContextePerso const &perso) const
{
    if (Critere && Critere->EstActifPourBitLangue(perso, perso.DonnePrefs().LanguesActives()))
        return true;
    return !TexteRecherche.EstVide() || !EtatXml.EstVide() || !FragmentEncoday.EstVide();
}

// The first form this request has decides the comparison. Texts must agree along with MotsProches;
// the language is not compared. States and fragments are equal when they lead to equivalent words,
// so a fragment can equal a state of the same word. Two requests without content are not
// equivalent, as the criterion test needs both criteria.
bool RequeteBibliotheque::EstEquivalente(ContextePerso const &perso, RequeteBibliotheque const &autre) const
{
    if (!TexteRecherche.EstVide())
        return TexteRecherche == autre.TexteRecherche && MotsProches == autre.MotsProches;
    if (!EtatXml.EstVide()) {
        // Spares the engine's look-ups when the XML is identical. It is also the one way two
        // advanced-search states can be equal, since they give no word.
        if (EtatXml == autre.EtatXml)
            return true;
        std::shared_ptr<InterfaceRovavo_MotResultat> const mot = DonneMotResultat(perso);
        std::shared_ptr<InterfaceRovavo_MotResultat> const sien = autre.DonneMotResultat(perso);
        return mot && sien && sien->MotEquivalent(mot.get());
    }
    if (FragmentEncoday.EstVide()) {
        if (!Critere || !autre.Critere || !(*Critere == *autre.Critere))
            return false;
        // No state is left at this point, so this request's language is the Langue field itself;
        // the other may still take its own from a state.
        return autre.DonneLangue(perso) == Langue;
    }
    std::shared_ptr<InterfaceRovavo_MotResultat> const mot = DonneMotResultat(perso);
    std::shared_ptr<InterfaceRovavo_MotResultat> const sien = autre.DonneMotResultat(perso);
    return mot && sien && sien->MotEquivalent(mot.get());
}

bool RequeteBibliotheque::EstRechercheAvancee() const
{
    return Critere != nullptr || EstEtatRecherche;
}

UniChaine RequeteBibliotheque::DonneTexteAffichable(ContextePerso const &perso) const
{
    if (!TexteRecherche.EstVide())
        return TexteRecherche;
    if (EtatXml.EstVide()) {
        if (!FragmentEncoday.EstVide()) {
            std::shared_ptr<InterfaceRovavo_MotResultat> const mot = DonneMotResultat(perso);
            return mot ? mot->ChaineMot() : UniChaine();
        }
        return Critere ? FormeAbregee(perso, Critere) : UniChaine();
    }
    if (EstEtatRecherche) {
        // The criterion is not among the base's fields, so the full search state is restored here
        // instead of the plain one used for words.
        EtatRecherche etat;
        if (!RestaureEtatDepuisXml(perso, EtatXml, etat))
            return UniChaine();
        std::shared_ptr<CritereRechercheAvancee> const critere = etat.DonneCritere();
        return critere ? FormeAbregee(perso, critere) : UniChaine();
    }
    std::unique_ptr<EtatAbstrait> const etat = EtatSimple(perso, EtatXml);
    return etat ? etat->ChaineCourante : UniChaine();
}

UniChaine RequeteBibliotheque::DonneTexteAffichableComplet(ContextePerso const &perso) const
{
    UniChaine const texte = DonneTexteAffichable(perso);
    if (MotsProches != 1)
        return texte;
    std::string const modele = TraduisPourApplication("mots proches de « {1} »");
    try {
        // The format keeps a reference to its argument, so the temporary string must live until
        // str() has run: splitting this expression would leave the reference dangling. With
        // MotsProches at 1, "chat" gives "mots proches de « chat »".
        return UniChaine((boost::locale::format(modele) % to_string(texte)).str(std::locale::classic()),
                         UniChaine::kCodageUTF8);
    } catch (std::exception const &) {
        return texte;
    }
}

// Unlike DonneTexteAffichable, reads the state's ChaineMot, not its ChaineCourante, and gives
// nothing for criteria.
UniChaine RequeteBibliotheque::DonneTexteMot(ContextePerso const &perso) const
{
    if (!TexteRecherche.EstVide())
        return TexteRecherche;
    if (!EtatXml.EstVide() && !EstEtatRecherche) {
        std::unique_ptr<EtatAbstrait> const etat = EtatSimple(perso, EtatXml);
        return etat ? etat->ChaineMot : UniChaine();
    }
    if (!FragmentEncoday.EstVide()) {
        std::shared_ptr<InterfaceRovavo_MotResultat> const mot = DonneMotResultat(perso);
        return mot ? mot->ChaineMot() : UniChaine();
    }
    return UniChaine();
}

UniChaine RequeteBibliotheque::DonneEtiquetteSorte(ContextePerso const &perso) const
{
    // Only a fragment or a word's state names a word: no interface is made for the others.
    bool const nommeUnMot = !FragmentEncoday.EstVide() || (!EtatXml.EstVide() && !EstEtatRecherche);
    std::shared_ptr<InterfaceRovavo_MotResultat> const mot = nommeUnMot ? DonneMotResultat(perso) : nullptr;
    // A fragment whose word is not found does not end here: it falls through to the tests below
    // and may still get the criteria or close-words label.
    if (!FragmentEncoday.EstVide() && mot)
        return mot->DonneTypeMot() == 2 ? UniChaine(TraduisPourApplication("(multim.)")) : mot->ChaineCateg();
    if (!EtatXml.EstVide() && !EstEtatRecherche) {
        if (!mot)
            return UniChaine();
        // Only the 0x200 bit matters: a mask of 0x600 gives the label, 0x400 the word's category.
        if ((mot->MasqueFormat() & 0x200) != 0)
            return UniChaine(TraduisPourApplication("(multim.)"));
        return mot->ChaineCateg();
    }
    if (Critere || EstEtatRecherche)
        return UniChaine(TraduisPourApplication("(critères)"));
    if (MotsProches == 1)
        return UniChaine(TraduisPourApplication("(mots proches)"));
    return UniChaine();
}

// Reads the request's own criterion only; one held inside an advanced-search state gives an empty
// text.
UniChaine RequeteBibliotheque::DonneFormeLongueCritere(ContextePerso const &perso) const
{
    return Critere ? CtrlRechercheAvancee::PreteFormeLongue(perso, Clone(Critere), false) : UniChaine();
}

void RequeteBibliotheque::AjusteMotsProches(ContextePerso const &perso)
{
    if (EtatXml.EstVide())
        return;
    std::unique_ptr<EtatAbstrait, LibereEtat> const etat(CreeEtatDepuisXml(perso, EtatXml));
    // Only the concrete type tells an unknown word, hence the factory and not EtatSimple. The cast
    // of a null state gives null, so an unreadable one changes nothing, and MotsProches is never
    // lowered here.
    if (dynamic_cast<EtatMotInconnu const *>(etat.get()) != nullptr)
        MotsProches = 1;
}

UniChaine RequeteBibliotheque::SerialiseDansChaine() const
{
    // The order is the format: DeserialiseDeChaine takes each field by its index, so a new one can
    // only go at the end. A request for "chat" with MotsProches at 1 starts with the parts "chat",
    // "", "", "1".
    std::vector<UniChaine> const parties = {
        TexteRecherche,
        FragmentEncoday,
        Critere ? Critere->SerialiseDansChaine() : UniChaine(),
        Decimal(MotsProches),
        Decimal(DonneCodeSauvegardeTypeDictionnaire(TypeOuvrage)),
        EtatXml,
        UniChaine(EstEtatRecherche ? u"1" : u"0"),
        Decimal(static_cast<int32_t>(Langue)),
    };
    return UniChaineJoindre(UniChaine(u"|"), parties, true);
}

RequeteBibliotheque RequeteBibliotheque::DeserialiseDeChaine(UniChaine const &texte)
{
    RequeteBibliotheque requete;
    try {
        std::vector<UniChaine> const parties = UniChaineJetonise(texte, u'|', true, true);
        // The first five fields are required; with fewer, the result is an empty request. The
        // later three are read only if present, so a text of five parts leaves the state, its flag
        // and the language at their defaults.
        if (parties.size() < 5)
            return requete;
        // Text, fragment and criterion exclude each other on reading: the first that is not empty
        // wins and the others are dropped. The state's XML is read apart from them and can
        // accompany any of the three.
        if (!parties[0].EstVide())
            requete.TexteRecherche = parties[0];
        else if (!parties[1].EstVide())
            requete.FragmentEncoday = parties[1];
        else if (!parties[2].EstVide())
            requete.Critere = CritereRechercheAvancee::DeserialiseDeChaine(parties[2]);
        requete.MotsProches = parties[3].DonneEntier();
        requete.TypeOuvrage = DonneTypeDictionnairePourCodeSauvegarde(parties[4].DonneEntier());
        if (parties.size() >= 6)
            requete.EtatXml = parties[5];
        if (parties.size() >= 7)
            requete.EstEtatRecherche = parties[6].DonneEntier() == 1;
        if (parties.size() >= 8)
            requete.Langue = static_cast<eLangue>(parties[7].DonneEntier());
    } catch (std::exception const &) {
        // A damaged text gives what was read before the damage.
    }
    return requete;
}
