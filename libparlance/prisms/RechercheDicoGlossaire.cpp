#include "libparlance/prisms/RechercheDicoGlossaire.h"

#include <algorithm>
#include <array>
#include <exception>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/Fil.h"
#include "libcorekit/foundation/ListePriorite.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/DonneesIndexeesParNo.h"
#include "libcorekit/lexicon/EncodageParBlocCompresse.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/DonneesClefsEntierTriesSurDisque.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/LectureDonnees_p.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/forms/CompareInfoFormeDico.h"
#include "libparlance/forms/FusionFormes.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPersoMultilingue.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/text/PaireNoFormeNoMot.h"
#include "libparlance/text/RechercheJokers.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/TablesRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/text/AnalyseLexicale.h"
#include "libcorekit/settings/DLocale.h"

namespace rdico {

namespace {

using Forme = nbk::AutomateAcycliqueMin::_Forme;

constexpr ChaineLocalisable kFormatNonReconnu{"Format de dictionnaire glossaire non reconnu", "Ling", "Ling"};
constexpr ChaineLocalisable kFormatTropRecent{"Format de dictionnaire glossaire trop récent", "Ling", "Ling"};

// The words one old release of a particular glossary must not offer.
constexpr std::array<unsigned int, 15> kMotsExclus{15787, 16205, 17412, 18257, 18379, 18711, 37539, 53179,
                                                   53231, 54003, 56167, 56331, 71284, 71303, 75203};

using lecturedonnees::Lis;

[[noreturn]] void Endommage(char const *quoi)
{
    lecturedonnees::Invalide(quoi);
}

uint64_t LisElias64(nbk::FluxEntree &flux)
{
    uint64_t v = 0;
    nbk::SerialiseurVarElias::Lis(flux, &v);
    return v;
}

uint32_t LisElias32(nbk::FluxEntree &flux)
{
    unsigned int v = 0;
    nbk::SerialiseurVarElias::Lis(flux, &v);
    return v;
}

// A counted list of items of at least tailleMin bytes each: a count larger than
// the bytes left could hold is refused before anything is allocated.
template <typename T, typename LisUn>
std::vector<T> LisListe(nbk::FluxEntree &flux, uint64_t tailleMin, LisUn lisUn)
{
    uint64_t const n = lecturedonnees::LisCompte(flux, tailleMin, "glossaire : liste");
    std::vector<T> liste;
    liste.reserve(n);
    for (uint64_t i = 0; i < n; ++i)
        liste.push_back(lisUn());
    return liste;
}

// A position read from the file, held inside the mapping: base + decalage must
// not pass the end (nor wrap around).
uint64_t Borne(uint64_t base, uint64_t decalage, uint64_t taille, char const *quoi)
{
    if (base > taille || decalage > taille - base)
        Endommage(quoi);
    return base + decalage;
}

} // namespace

// ---- Structure ----

class RechercheDicoGlossaire::Structure final : public InterfaceRechercheDicoStructure {
public:
    Structure(RechercheDicoGlossaire &proprietaire, std::unique_ptr<nbk::FichierMMap> fichier, uint32_t version,
              uint64_t debut);

    nbk::RecuperationForme DonneFonctionRecuperation() override
    {
        return proprietaire.langue ? proprietaire.langue->DonneFonctionRecuperation() : nullptr;
    }
    // A glossary has no atoms, sequences or special forms.
    nbk::AutomateAcycliqueMin *DonneAutomateMots() override { return nullptr; }
    nbk::AutomateAcycliqueMin *DonneAutomateSeparateurs() override { return nullptr; }
    ArbreSequencesAtomes *DonneArbreSequences() override { return nullptr; }
    std::shared_ptr<InfoFormeDico> DonneInfoFormeSpeciale(nbk::ChaineN const &, FormeSpecialeDetectee const &) override
    {
        return nullptr;
    }
    DetectionFormesSpeciales *DetecteFormesSpeciales(nbk::ChaineN const &, nbk::ListeT<uint64_t> const &) override
    {
        return nullptr;
    }

    uint32_t NombreDeMots() const { return fiches.donnees.DonneNombreInfo(); }
    // The numbers of one entry of the words per form or the forms per anagram
    // key, appended to nos; nothing for a damaged entry.
    struct Donnees {
        nbk::DonneesIndexeesParNo donnees;
        uint64_t fin = 0; // the end of its data area in the file
    };
    static void LisListeNos(Donnees const &donnees, uint32_t no, std::vector<uint32_t> &nos);
    // The record of word n (1 <= n <= the number of words); null when damaged.
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> LisFicheMot(uint32_t n) const;

private:
    static nbk::TamponMemoire Enregistrement(Donnees const &donnees, uint32_t no);

public:
    RechercheDicoGlossaire &proprietaire;
    std::unique_ptr<nbk::FichierMMap> fichier;
    std::unique_ptr<nbk::AutomateAcycliqueMin> formes;
    std::unique_ptr<nbk::AutomateAcycliqueMin> prefixes;
    std::unique_ptr<nbk::AutomateAcycliqueMin> anagrammes;
    Donnees motsParForme;
    Donnees formesParAnagramme;
    Donnees fiches;
    std::unique_ptr<nbk::DecodageParBlocCompresse> chaines;
    nbk::DonneesSimpleIndexeesParNo motsParFormeRA;
    uint8_t nbBitsNoForme = 18;
    uint8_t nbBitsIndice = 2;
    uint64_t valeur = 76869;
    uint64_t masqueNoForme = 0;
    uint64_t masqueIndice = 0;
    nbk::DonneesClefsEntierTriesSurDisque tableNbLettres;
    nbk::DonneesClefsEntierTriesSurDisque tableDrapeaux;
    nbk::DonneesClefsEntierTriesSurDisque tableCategories;
    uint64_t debutCles = 0;
    uint64_t nbCles = ~uint64_t(0);
    uint64_t fin = 0;
};

RechercheDicoGlossaire::Structure::Structure(RechercheDicoGlossaire &proprietaire_,
                                             std::unique_ptr<nbk::FichierMMap> fichier_, uint32_t version,
                                             uint64_t debut)
    : proprietaire(proprietaire_), fichier(std::move(fichier_))
{
    nbk::FichierMMap &flux = *fichier;
    uint64_t const taille = flux.Taille();
    uint64_t position = Borne(debut, 0, taille, "structure");
    auto automate = [&](std::unique_ptr<nbk::AutomateAcycliqueMin> &a) {
        a = std::make_unique<nbk::AutomateAcycliqueMin>(&flux, position);
        position = Borne(position, a->DonneTailleTotal(), taille, "automate");
    };
    auto donnees = [&](Donnees &d) {
        d.donnees.Ouvre(&flux, position);
        position = Borne(position, d.donnees.DonneTailleTotal(), taille, "données");
        d.fin = position;
    };
    automate(formes);
    formes->MetsRecupereExclamation(true);
    formes->MetsRecupereTiretPourPrefixes(true);
    donnees(motsParForme);
    automate(prefixes);
    donnees(fiches);

    flux.Positionne(position);
    uint64_t const longueurChaines = LisElias32(flux);
    uint64_t const debutChaines = flux.DonnePosition();
    position = Borne(debutChaines, longueurChaines, taille, "chaînes");
    chaines = std::make_unique<nbk::DecodageParBlocCompresse>(flux, debutChaines);
    automate(anagrammes);
    donnees(formesParAnagramme);

    if (version >= kVersionMotsParFormeRA) {
        motsParFormeRA.Ouvre(static_cast<nbk::FluxEntree *>(&flux), position);
        position = Borne(position, motsParFormeRA.DonneTaille(), taille, "mots par forme");
    }
    flux.Positionne(position);
    if (version >= kVersionEnteteRA) {
        nbBitsNoForme = Lis<unsigned char>(flux);
        nbBitsIndice = Lis<unsigned char>(flux);
        valeur = LisElias64(flux);
    }
    if ((version & kBitSansIndexRA) == 0) {
        if (version < kVersionEnteteRA) {
            nbBitsNoForme = Lis<unsigned char>(flux);
            nbBitsIndice = Lis<unsigned char>(flux);
        }
        uint64_t const o1 = LisElias32(flux);
        uint64_t const o2 = LisElias32(flux);
        uint64_t const o3 = LisElias32(flux);
        bool const avecO4 = version < kVersionMotsParFormeRA;
        uint64_t const o4 = avecO4 ? LisElias32(flux) : 0;
        uint64_t const p = LisElias64(flux);
        uint64_t const base = flux.DonnePosition();
        tableNbLettres.Ouvre(flux, Borne(base, o1, taille, "o1"));
        tableDrapeaux.Ouvre(flux, Borne(base, o2, taille, "o2"));
        tableCategories.Ouvre(flux, Borne(base, o3, taille, "o3"));
        if (avecO4)
            motsParFormeRA.Ouvre(static_cast<nbk::FluxEntree *>(&flux), Borne(base, o4, taille, "o4"));
        debutCles = Borne(base, p, taille, "p");
        fin = debutCles;
        if (version >= kVersionCompteCles) {
            flux.Positionne(debutCles);
            nbCles = LisElias64(flux);
            debutCles = flux.DonnePosition();
            if (nbCles > (taille - debutCles) / 3)
                Endommage("clés de forme");
            fin = debutCles + 3 * nbCles;
        }
    } else {
        fin = flux.DonnePosition();
    }
    // A form key holds a form number and an index in 24 bits; other counts would
    // make the masks and shifts of the advanced search meaningless.
    if (nbBitsNoForme == 0 || nbBitsNoForme > 24 || nbBitsIndice > 24 - nbBitsNoForme)
        Endommage("bits");
    masqueNoForme = (uint64_t(1) << nbBitsNoForme) - 1;
    masqueIndice = (uint64_t(1) << nbBitsIndice) - 1;
}

nbk::TamponMemoire RechercheDicoGlossaire::Structure::Enregistrement(Donnees const &donnees, uint32_t no)
{
    std::unique_ptr<nbk::TamponMemoire> tampon = donnees.donnees.PositionnePourNo(static_cast<int>(no));
    uint64_t const debut = tampon->DonnePosition();
    if (debut >= donnees.fin)
        Endommage("enregistrement");
    // Lends the bytes from the record to the end of its data area: what a damaged
    // count or length asks beyond them raises instead of reading the next section.
    return nbk::TamponMemoire(const_cast<char *>(reinterpret_cast<char const *>(tampon->DonneAdresse())),
                              donnees.fin - debut, false);
}

void RechercheDicoGlossaire::Structure::LisListeNos(Donnees const &donnees, uint32_t no, std::vector<uint32_t> &nos)
{
    if (no >= donnees.donnees.DonneNombreInfo())
        return;
    // A damaged entry (its offset, count or numbers) adds nothing: the searches
    // that read these lists answer what the sound entries give, as the word
    // records do, instead of raising out of a search.
    try {
        nbk::TamponMemoire flux = Enregistrement(donnees, no);
        std::vector<uint32_t> const lus = LisListe<uint32_t>(flux, 1, [&] { return LisElias32(flux); });
        nos.insert(nos.end(), lus.begin(), lus.end());
    } catch (nbk::exceptions::Exception const &) {
    }
}

namespace {

// The entry of a glossary whose language no module describes: inert, and its
// category shown as its number.
class FicheGlossaire : public InfoFormeCanoniqueDicoPersoLangueNonGeree {
public:
    FicheGlossaire() : InfoFormeCanoniqueDicoPersoLangueNonGeree(0) {}
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> Clone() const override
    {
        return std::make_shared<FicheGlossaire>(*this);
    }
    UniChaine ChaineCateg(ContextePerso const &, uint64_t) const override
    {
        return UniChaine(std::to_string(Categ()).c_str(), UniChaine::kCodageUTF8);
    }
};

template <typename T>
nbk::ListeC<T> VersListe(std::vector<T> v)
{
    nbk::ListeC<T> liste;
    for (T &e : v)
        liste.Ajoute(std::move(e));
    return liste;
}

} // namespace

std::shared_ptr<InfoFormeCanoniqueDicoPerso> RechercheDicoGlossaire::Structure::LisFicheMot(uint32_t n) const
{
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> fiche;
    if (proprietaire.langue)
        proprietaire.langue->CreeInfoFormeCanonique(fiche);
    else
        fiche = std::make_shared<FicheGlossaire>();
    if (!fiche)
        fiche = std::make_shared<FicheGlossaire>();
    try {
        nbk::TamponMemoire flux = Enregistrement(fiches, n - 1);
        fiche->MetsEstDicoPerso(false);
        fiche->MetsIdentificateur(LisElias32(flux));
        uint32_t const noCanonique = LisElias32(flux);
        fiche->_MetsCateg(LisElias32(flux));

        auto const flechies = LisListe<std::pair<uint8_t, uint32_t>>(flux, 2, [&] {
            uint8_t const type = Lis<unsigned char>(flux);
            return std::pair<uint8_t, uint32_t>(type, LisElias32(flux));
        });
        fiche->MetsTraits(VersListe(LisListe<InfoFormeCanoniqueDicoPerso::Trait>(flux, 2, [&] {
            uint32_t const a = LisElias32(flux);
            return InfoFormeCanoniqueDicoPerso::Trait(a, LisElias32(flux));
        })));
        auto traitsChaine = LisListe<InfoFormeCanoniqueDicoPerso::TraitChaine>(flux, 3, [&] {
            uint32_t const cle = LisElias32(flux);
            nbk::_typPositionEncodageBloc position;
            position.positionBloc = LisElias64(flux);
            position.offset = LisElias64(flux);
            nbk::ChaineN texte;
            chaines->DecodeChaine(position, texte, nbk::ChaineN::kCodageUTF8);
            return InfoFormeCanoniqueDicoPerso::TraitChaine(cle, std::move(texte));
        });
        fiche->MetsTraitsChaine(VersListe(std::move(traitsChaine)));

        // The texts of the canonical and inflected forms, each form number looked
        // up once; a number that names no form gives an empty text.
        std::vector<uint32_t> nos{noCanonique};
        for (auto const &[type, no] : flechies)
            if (std::find(nos.begin(), nos.end(), no) == nos.end())
                nos.push_back(no);
        std::sort(nos.begin(), nos.end());
        std::vector<Forme> textes;
        for (uint32_t no : nos) {
            Forme f;
            if (formes->FormePourNo(no, f))
                textes.push_back(std::move(f));
        }
        auto texte = [&](uint32_t no) {
            for (Forme const &f : textes)
                if (f.no == no)
                    return f.forme;
            return nbk::ChaineN();
        };
        fiche->_MetsForme(texte(noCanonique), true);
        InfoFormeCanoniqueDicoPerso::ListeFlexions infosFlechies;
        for (auto const &[type, no] : flechies)
            infosFlechies.Ajoute(InfoFormeFlechieDicoPerso(type, texte(no)));
        fiche->_MetsFormesFlechies(infosFlechies);
    } catch (nbk::exceptions::Exception const &) {
        // A damaged record reads as no record rather than a half-read one.
        return nullptr;
    }
    return fiche;
}

// ---- Language searcher ----

RechercheDicoGlossairePourLangue::~RechercheDicoGlossairePourLangue() = default;

void RechercheDicoGlossairePourLangue::CreeInfoFormeCanonique(std::shared_ptr<InfoFormeCanoniqueDicoPerso> &sortie)
{
    sortie = std::make_shared<FicheGlossaire>();
}

// ---- The module's part ----

} // namespace rdico

std::unique_ptr<rdico::RechercheDicoGlossairePourLangue> LibparlanceAbs::DonneRechercheGlossairePourLangue()
{
    return nullptr;
}

namespace rdico {

// ---- Probe ----

bool LisEnteteGlossaire(UniChemin const &chemin, eLangue &langue)
{
    try {
        nbk::FichierMMap fichier(chemin, 2);
        unsigned char magie[4] = {};
        if (fichier.Taille() < 8 || fichier.Donne(4, magie) != 4 ||
            !std::equal(std::begin(magie), std::end(magie), std::begin(RechercheDicoGlossaire::kMagie)))
            return false;
        uint32_t const version = Lis<unsigned int>(fichier);
        langue = (version & RechercheDicoGlossaire::kBitAnglais) != 0 ? eLangue::Anglais : eLangue::Francais;
        return true;
    } catch (nbk::exceptions::Exception const &) {
        return false;
    }
}

// ---- Glossary ----

RechercheDicoGlossaire::RechercheDicoGlossaire(ContextePerso const &contexte_, UniChemin chemin_,
                                               std::unique_ptr<RechercheDicoGlossairePourLangue> langue_)
    : IndexRechercheAvancee(contexte_), contexte(contexte_), chemin(std::move(chemin_)), langue(std::move(langue_))
{
}

RechercheDicoGlossaire::~RechercheDicoGlossaire()
{
    // The structure's recovery function asks the language searcher: it goes first.
    structure.reset();
    langue.reset();
}

void RechercheDicoGlossaire::Charge()
{
    auto fichier = std::make_unique<nbk::FichierMMap>(chemin, 2);
    nbk::FichierMMap &flux = *fichier;
    auto refuse = [&](ChaineLocalisable const &message) {
        structure.reset();
        infos.clear();
        throw nbk::exceptions::OuvertureEchouee(UniChaine(Localiser(contexte, message)));
    };
    unsigned char magie[4] = {};
    if (flux.Taille() < 8 || flux.Donne(4, magie) != 4 || !std::equal(std::begin(magie), std::end(magie), kMagie))
        refuse(kFormatNonReconnu);
    try {
        version = Lis<unsigned int>(flux);
        struct Entree {
            uint16_t type;
            nbk::_typPositionEncodageBloc position;
        };
        std::vector<Entree> repertoire;
        for (;;) {
            uint16_t const type = Lis<unsigned short>(flux);
            if (type == 0)
                break;
            Entree e{type, {}};
            e.position.positionBloc = LisElias64(flux);
            e.position.offset = LisElias64(flux);
            repertoire.push_back(e);
        }
        if (version > kVersionMax)
            refuse(kFormatTropRecent);
        std::vector<InfoChaine> lues;
        auto decode = [&](nbk::DecodageParBlocCompresse const &magasin) {
            for (Entree const &e : repertoire) {
                InfoChaine info{e.type, {}};
                magasin.DecodeChaine(e.position, info.texte, nbk::ChaineN::kCodageUTF8);
                lues.push_back(std::move(info));
            }
        };
        uint64_t debut = flux.DonnePosition();
        if (version >= kVersionStockInfos) {
            uint64_t const longueur = LisElias32(flux);
            uint64_t const p = flux.DonnePosition();
            debut = Borne(p, longueur, flux.Taille(), "infos");
            decode(nbk::DecodageParBlocCompresse(flux, p));
        }
        auto nouvelle = std::make_unique<Structure>(*this, std::move(fichier), version, debut);
        if (version < kVersionStockInfos)
            decode(*nouvelle->chaines);
        structure = std::move(nouvelle);
        infos = std::move(lues);
    } catch (nbk::exceptions::OuvertureEchouee const &) {
        throw;
    } catch (nbk::exceptions::Exception const &) {
        // A damaged or truncated file: nothing of it is kept.
        refuse(kFormatNonReconnu);
    }
    bool const particulier = Ident() == kIdentGlossaireParticulier;
    exclusionListe = particulier && DonneInfo(kInfoVersion) == kVersionGlossaire134;
    exclusionMot1 = particulier && DonneInfo(kInfoVersion) == kVersionGlossaire15;
}

nbk::ChaineN const &RechercheDicoGlossaire::DonneInfo(uint16_t type) const
{
    for (InfoChaine const &info : infos)
        if (info.type == type)
            return info.texte;
    return nbk::kChaineNNulle;
}

uint64_t RechercheDicoGlossaire::DonneValeurStructure() const
{
    return structure ? structure->valeur : 0;
}

uint32_t RechercheDicoGlossaire::DonneNombreDeMots() const
{
    return structure ? structure->NombreDeMots() : 0;
}

uint8_t RechercheDicoGlossaire::DonneNbBitsNoForme() const
{
    return structure ? structure->nbBitsNoForme : 0;
}

uint8_t RechercheDicoGlossaire::DonneNbBitsIndice() const
{
    return structure ? structure->nbBitsIndice : 0;
}

uint64_t RechercheDicoGlossaire::DonneNbClesForme() const
{
    return structure ? structure->nbCles : 0;
}

std::shared_ptr<InfoFormeCanoniqueDicoPerso> RechercheDicoGlossaire::DonneInfoFormeCanonique(unsigned int n) const
{
    if (!structure || n == 0 || n > structure->NombreDeMots())
        return nullptr;
    return structure->LisFicheMot(n);
}

bool RechercheDicoGlossaire::InfoFormeCanoniqueDicoPersoPourInfoForme(
    unsigned int n, std::shared_ptr<InfoFormeCanoniqueDicoPerso> &fiche) const
{
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> lue = DonneInfoFormeCanonique(n);
    if (!lue)
        return false;
    fiche = std::move(lue);
    return true;
}

nbk::ChaineN RechercheDicoGlossaire::FormeCanoniquePourNoMot(unsigned int n) const
{
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> const fiche = DonneInfoFormeCanonique(n);
    return fiche ? fiche->Forme() : nbk::ChaineN();
}

bool RechercheDicoGlossaire::EstExclu(InfoFormeDico const &forme) const
{
    if (exclusionMot1)
        return forme.DonneNoMot() == 1;
    if (exclusionListe)
        return std::find(kMotsExclus.begin(), kMotsExclus.end(), forme.DonneNoMot()) != kMotsExclus.end();
    return false;
}

nbk::ChaineN RechercheDicoGlossaire::DonneIdentDico() const
{
    return Ident();
}

uint32_t RechercheDicoGlossaire::DonneMasqueLangues() const
{
    return (version & kBitAnglais) != 0 ? 4u : 2u;
}

nbk::ChaineN RechercheDicoGlossaire::NomComplet() const
{
    return DonneNom() + nbk::ChaineN(u" ") + DonneComplementNom();
}

nbk::ChaineN RechercheDicoGlossaire::DonneVariante(unsigned int noMot, uint8_t)
{
    return FormeCanoniquePourNoMot(noMot);
}

std::shared_ptr<InfoFormeDico> RechercheDicoGlossaire::CreeResultat(unsigned int noMot, Forme const &forme) const
{
    // Word numbers of the file's own lists are held like those from outside: a
    // damaged list must not reach past the records.
    if (!langue || noMot == 0 || noMot > structure->NombreDeMots())
        return nullptr;
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> const fiche = structure->LisFicheMot(noMot);
    if (!fiche)
        return nullptr;
    std::shared_ptr<InfoFormeDico> resultat;
    langue->CreeInfoFormeDico(resultat, fiche, forme, Ident());
    return resultat;
}

std::vector<std::shared_ptr<InfoFormeDico>> RechercheDicoGlossaire::ResultatsDeForme(Forme const &forme) const
{
    std::vector<uint32_t> nos;
    Structure::LisListeNos(structure->motsParForme, forme.no, nos);
    std::vector<std::shared_ptr<InfoFormeDico>> resultats;
    for (uint32_t n : nos)
        if (std::shared_ptr<InfoFormeDico> r = CreeResultat(n, forme))
            resultats.push_back(std::move(r));
    return resultats;
}

bool RechercheDicoGlossaire::AccepteResultat(InfoFormeDico const &resultat, int type,
                                             TableOptions const &options) const
{
    return !EstExclu(resultat) && resultat.EstAcceptee(contexte, type, options, nbk::ChaineN());
}

namespace {

uint64_t Option(InterfaceRechercheDico::TableOptions const &options, UniChaine const &cle)
{
    return options.ValeurPour(cle);
}

// The starts of a text's runs: 0, then each position where the character
// changes between word separator and not.
std::vector<uint64_t> DebutsDeSegments(nbk::ChaineN const &texte)
{
    std::vector<uint64_t> debuts;
    uint64_t const n = texte.Longueur();
    for (uint64_t i = 0; i < n; ++i)
        if (i == 0 || UniCaractere::EstSeparateurDeMots(texte[i]) != UniCaractere::EstSeparateurDeMots(texte[i - 1]))
            debuts.push_back(i);
    if (debuts.empty())
        debuts.push_back(0);
    return debuts;
}

// The acceptance of a phrase analysis without recovery: the text as it is, and
// besides a blank or a hyphen of the text against a blank or a hyphen of the
// form, free, so that "porte-avions" and "porte avions" meet.
bool AcceptationPhrase(nbk::RecuperationFormeParams const &p)
{
    nbk::RecuperationFormeVide(p.reponses, p.nbReponses);
    if (nbk::RecuperationFormeTelQuelAccepte(p))
        return true;
    auto separateur = [](char16_t c) { return c == u' ' || UniCaractere::EstTiretOuTDU(c); };
    if (p.index >= p.longueur || !separateur(p.car) || !separateur(p.entree[p.index]))
        return false;
    nbk::RecuperationFormeAjoute(p, p.reponses, p.nbReponses, 1, 1, nullptr, 0);
    return true;
}

} // namespace

void RechercheDicoGlossaire::DonneMotsAvecListe(ListeChaines const &textes, TableOptions const &options,
                                                ListeInfoFormes &resultats, DelegueInterruptionRecherche *)
{
    resultats.Vide();
    if (Option(options, ModePrefixe) != 0) {
        ChercheParPrefixe(textes, options, resultats);
        return;
    }
    if (Option(options, MotEntier) != 0) {
        DonneMotsEntiersAvecListeJoker(textes, options, resultats, nullptr);
        return;
    }
    if (!structure)
        return;
    bool const recuperation = Option(options, AvecRecuperation) != 0;
    uint64_t maximum = Option(options, MaxMotsATrouver);
    if (maximum == 0)
        maximum = 20;
    nbk::OptionRechercheAutomate optionsAutomate = OptionsAutomatePlus(options);
    optionsAutomate.drapeaux |= 1;
    uint8_t const erreurs = static_cast<uint8_t>(Option(options, MaxErreurRecuperation) & 0xFF);
    bool const lexicale = Option(options, AnalyseLexicale) != 0;
    if (lexicale)
        optionsAutomate.drapeaux |= 1024;
    eLangue const langueErreurs = (version & kBitAnglais) != 0 ? eLangue::Anglais : eLangue::Francais;
    nbk::RecuperationForme const fonction = recuperation ? structure->DonneFonctionRecuperation()
                                            : Option(options, AnalyseDePhrase) != 0 ? AcceptationPhrase
                                                                                   : nullptr;

    for (std::size_t s = 0; s < textes.Taille(); ++s) {
        nbk::ChaineN const &texte = textes[s];
        std::vector<std::pair<uint64_t, nbk::AutomateAcycliqueMin::ListeFormes>> trouvees;
        auto cherche = [&](uint64_t debut, bool regleLongueur) {
            nbk::ChaineN const suffixe = debut == 0 ? texte : texte.SousChaine(debut);
            nbk::OptionRechercheAutomate o = optionsAutomate;
            if (recuperation)
                o.parametre = static_cast<uint8_t>(
                    erreurs != 0 && !regleLongueur ? erreurs
                                                   : lex::NombreErreurMaxSelonChaine(suffixe.Longueur(), langueErreurs));
            trouvees.emplace_back(debut, nbk::AutomateAcycliqueMin::ListeFormes());
            structure->formes->FormesPour(suffixe, trouvees.back().second, o, fonction);
        };
        if (lexicale) {
            for (uint64_t debut : DebutsDeSegments(texte))
                cherche(debut, true);
        } else {
            cherche(0, false);
        }
        for (auto const &[debut, formes] : trouvees) {
            uint64_t compte = 0;
            for (Forme const &f : formes) {
                std::vector<uint32_t> mots;
                Structure::LisListeNos(structure->motsParForme, f.no, mots);
                for (uint32_t n : mots) {
                    std::shared_ptr<InfoFormeDico> r = CreeResultat(n, f);
                    if (!r)
                        continue;
                    r->MetsDebut(static_cast<unsigned short>(r->DonneDebut() + debut));
                    r->MetsFin(static_cast<unsigned short>(r->DonneFin() + debut));
                    if (AccepteResultat(*r, 3, options)) {
                        resultats.Ajoute(std::move(r));
                        if (++compte >= maximum)
                            break;
                    }
                }
                if (compte >= maximum)
                    break;
            }
        }
    }
}

void RechercheDicoGlossaire::ChercheParPrefixe(ListeChaines const &textes, TableOptions const &options,
                                               ListeInfoFormes &resultats) const
{
    if (!structure || !langue)
        return;
    nbk::OptionRechercheAutomate o = OptionsAutomatePlus(options);
    o.drapeaux |= 1 | 512;
    for (std::size_t s = 0; s < textes.Taille(); ++s) {
        nbk::AutomateAcycliqueMin::ListeFormes formes;
        structure->prefixes->FormesPour(textes[s], formes, o);
        for (Forme const &f : formes) {
            std::shared_ptr<InfoFormeDico> r;
            langue->CreeInfoFormeDicoPourPrefixe(r, f);
            if (r)
                resultats.Ajoute(std::move(r));
        }
    }
}

void RechercheDicoGlossaire::DonneMotsCommencantAvecListe(ListeChaines const &textes, TableOptions const &options,
                                                          ListeInfoFormes &resultats, DelegueInterruptionRecherche *)
{
    if (!structure)
        return;
    uint64_t maximum = Option(options, MaxMotsATrouver) & 0xFFFFFFFFu;
    if (maximum == 0)
        maximum = 0xFFFFFFFFu;
    eTypeDico const type = TypeDicoSelonOptionsRechercheDico(options, eTypeDico::kRechercheALaFrappe);
    std::vector<nbk::ChaineN> mots;
    for (std::size_t s = 0; s < textes.Taille(); ++s)
        mots.push_back(textes[s]);
    nbk::AutomateAcycliqueMin::ListeFormes formes;
    if (!mots.empty())
        structure->formes->FormesCommencant(mots, formes, OptionsAutomatePlus(options));
    resultats.Vide();
    // An empty list of strings has no word to choose for: nothing is found.
    if (textes.EstVide())
        return;
    TableOptions const sansOptions;
    TableFormesCandidates candidats;
    for (Forme const &f : formes)
        for (std::shared_ptr<InfoFormeDico> &r : ResultatsDeForme(f))
            if (AccepteResultat(*r, static_cast<int>(type), sansOptions))
                candidats[r->NoMotRepresentant()].Ajoute(std::move(r));
    CompareInfoFormeDico comparateur(contexte, textes[0], options, false);
    ListePrioriteFormes liste(comparateur);
    FusionneEtChoisiMeilleurDansListe(*this, candidats, liste, textes[0], true, maximum, true);
    std::size_t const n = liste.Taille();
    resultats.Remplis(n);
    for (std::size_t i = n; i > 0; --i)
        resultats[i - 1] = liste.EnleveSommet();
}

void RechercheDicoGlossaire::DonneMotsAvecJokerAvecListe(ListeChaines const &motifs, TableOptions const &options,
                                                         ListeInfoFormes &resultats, DelegueInterruptionRecherche *)
{
    if (!structure)
        return;
    uint64_t const maximum = Option(options, MaxMotsATrouver) & 0xFFFFFFFFu;
    resultats.Vide();
    eTypeDico const type = TypeDicoSelonOptionsRechercheDico(options, eTypeDico::kRechercheAvancee);
    uint32_t const drapeaux = OptionsAutomate(options);
    for (std::size_t s = 0; s < motifs.Taille(); ++s) {
        nbk::AutomateAcycliqueMin::ListeFormes formes;
        TrouveFormeDansAutomate(structure->formes.get(), motifs[s], drapeaux, maximum, formes, nullptr);
        for (Forme const &f : formes)
            for (std::shared_ptr<InfoFormeDico> &r : ResultatsDeForme(f))
                if (AccepteResultat(*r, static_cast<int>(type), options))
                    resultats.Ajoute(std::move(r));
    }
}

void RechercheDicoGlossaire::DonneMotsAnagrammesAvecListe(ListeChaines const &textes, TableOptions const &options,
                                                          ListeInfoFormes &resultats, DelegueInterruptionRecherche *)
{
    if (!structure)
        return;
    resultats.Vide();
    eTypeDico const type = TypeDicoSelonOptionsRechercheDico(options, eTypeDico::kRechercheAvancee);
    for (std::size_t s = 0; s < textes.Taille(); ++s) {
        nbk::AutomateAcycliqueMin::ListeFormes cles;
        structure->anagrammes->FormesPour(TrierLaChainePourAnagrammes(textes[s]), cles, OptionsAutomatePlus(options));
        for (Forme const &cle : cles) {
            std::vector<uint32_t> nosFormes;
            Structure::LisListeNos(structure->formesParAnagramme, cle.no, nosFormes);
            std::sort(nosFormes.begin(), nosFormes.end());
            for (uint32_t noForme : nosFormes) {
                Forme f;
                if (!structure->formes->FormePourNo(noForme, f))
                    continue;
                for (std::shared_ptr<InfoFormeDico> &r : ResultatsDeForme(f))
                    if (AccepteResultat(*r, static_cast<int>(type), options))
                        resultats.Ajoute(std::move(r));
            }
        }
    }
}

void RechercheDicoGlossaire::DonneMotPourNos(nbk::ListeT<unsigned int> const &nos,
                                             nbk::ListeT<ListeInfoFormes> &formes, InterfaceRechercheDicoStructure *,
                                             DelegueInterruptionRecherche *delegue)
{
    formes.Vide(nos.Taille());
    for (std::size_t i = 0; i < nos.Taille(); ++i) {
        if (delegue != nullptr && delegue->DoitInterrompre())
            return;
        ListeInfoFormes liste;
        Forme f;
        if (structure && structure->formes->FormePourNo(nos[i], f))
            for (std::shared_ptr<InfoFormeDico> &r : ResultatsDeForme(f))
                liste.Ajoute(std::move(r));
        formes.Ajoute(std::move(liste));
    }
}

// ---- Words: index answers, summaries, article ----

nbk::ChaineN RechercheDicoGlossaire::CategoriePourNoMot(unsigned int n) const
{
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> const fiche = DonneInfoFormeCanonique(n);
    if (!fiche)
        return nbk::kChaineNNulle;
    std::u16string const texte = fiche->ChaineCateg(DonneContextePerso(), 0);
    return nbk::ChaineN(std::u16string_view(texte));
}

unsigned int RechercheDicoGlossaire::NoFormeSansIndice(unsigned int cle) const
{
    return structure ? static_cast<unsigned int>(cle & structure->masqueNoForme) : cle;
}

bool RechercheDicoGlossaire::DonneResumes(eLangue langue, InterfaceRovavo *interface, unsigned int noMot,
                                          nbk::ListeT<ResumesDicos::Resume> *resumes, bool)
{
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> const fiche = DonneInfoFormeCanonique(noMot);
    if (!fiche || resumes == nullptr)
        return false;
    ContextePerso const &perso = interface != nullptr ? interface->DonneContextePerso() : contexte;
    return fiche->DonneResumes(perso, langue, *resumes);
}

nbk::ChaineN RechercheDicoGlossaire::DonneResume(eLangue langue, InterfaceRovavo *interface, unsigned int noMot,
                                                 ResumesDicos::eTypeDictionnaire type, bool, uint16_t)
{
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> const fiche = DonneInfoFormeCanonique(noMot);
    nbk::ChaineN resume;
    if (fiche)
        fiche->DonneResume(resume, interface != nullptr ? interface->DonneContextePerso() : contexte, langue, type);
    return resume;
}

XMLGenerateurOuvrageImpl *RechercheDicoGlossaire::DonneGenerateur(InterfaceRovavo *interface,
                                                                  InterfaceRovavoML *interfaceML,
                                                                  InterfaceRovavo_MotResultat *mot,
                                                                  eTypeGenerateur type)
{
    if (mot == nullptr || type != kGenerateurDefinitions || mot->NoMot() <= 0)
        return nullptr;
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> const fiche =
        DonneInfoFormeCanonique(static_cast<unsigned int>(mot->NoMot()));
    return fiche ? fiche->CreeGenerateur(mot, *this, interface, interfaceML, static_cast<int>(type)) : nullptr;
}

// ---- Advanced search ----

void RechercheDicoGlossaire::AjoutePairesPourNoForme(uint32_t noForme, ConteneurPaireNoFormeNoMot &conteneur) const
{
    if (!structure || !structure->motsParFormeRA.EstOuvert())
        return;
    nbk::DonneesSimpleIndexeesParNo &donnees = structure->motsParFormeRA;
    if (noForme >= donnees.DonneNbEntrees())
        return;
    std::vector<uint32_t> nos;
    try {
        // The stream is shared by the whole structure: the seek and the reads
        // happen under the table's lock, and the reads stop at the table's end.
        nbk::StVerrouilleDMutex const verrou(&donnees.DonneMutex());
        uint64_t const position = donnees.PositionnePourNo(noForme);
        uint64_t const fin = donnees.DonnePositionFinDonnees();
        nbk::FluxEntree &flux = *donnees.DonneFlux();
        if (position > fin)
            return;
        nbk::TamponMemoire vue(const_cast<char *>(reinterpret_cast<char const *>(flux.DonneAdresse())),
                               fin - position, false);
        SerialiseListeNoForme::Lis(vue, &nos);
    } catch (nbk::exceptions::Exception const &) {
        return; // a damaged list gives no pair
    }
    for (std::size_t i = 0; i < nos.size(); ++i)
        conteneur.Ajoute(PaireNoFormeNoMot((uint64_t(i) << structure->nbBitsNoForme) | noForme, 0,
                                           PaireNoFormeNoMot::kIndiceDefaut, nos[i]));
}

namespace {

nbk::ChaineN EnChaineN(UniChaine const &texte)
{
    std::u16string const brut = texte;
    return nbk::ChaineN(std::u16string_view(brut));
}

} // namespace

void RechercheDicoGlossaire::ExecuteRequeteSimple(CritereSimpleRechercheAvancee const &critere,
                                                  ConteneurPaireNoFormeNoMot &conteneur,
                                                  DelegueInterruptionRecherche *interruption)
{
    if ((interruption != nullptr && interruption->DoitInterrompre()) || !structure)
        return;
    UniChaine const &ident = critere.Ident();
    ValeurRechercheAvancee const &attendu = critere.Parametre(kParametreResultatAttendu);
    ValeurRechercheAvancee const &operateur = critere.Parametre(kParametreOperateur);
    // What a criterion finds goes to the caller only once it is wholly read.
    ConteneurPaireNoFormeNoMot trouves = conteneur.Apparente();
    try {
        if (ident.Egal(kCritereMot)) {
            nbk::ChaineN const texte = EnChaineN(attendu.ValeurChaine());
            TableOptions const &options = critere.Parametre(kParametreOptionsRecherche).ValeurOptionsRecherche();
            if (operateur.ValeurChaine().Egal(kOperateurAnagramme)) {
                nbk::OptionRechercheAutomate o = OptionsAutomatePlus(options);
                nbk::ChaineN lettres = texte;
                ModifieChaineEtAjusteOptionsPourAnagrammes(lettres, o);
                if (lettres.EstVide())
                    return;
                o.drapeaux |= 2 | 4;
                nbk::AutomateAcycliqueMin::ListeFormes cles;
                structure->anagrammes->FormesPour(TrierLaChainePourAnagrammes(lettres), cles, o);
                for (Forme const &cle : cles) {
                    std::vector<uint32_t> nosFormes;
                    Structure::LisListeNos(structure->formesParAnagramme, cle.no, nosFormes);
                    for (uint32_t f : nosFormes)
                        AjoutePairesPourNoForme(f, trouves);
                }
            } else {
                nbk::AutomateAcycliqueMin::ListeFormes formesTrouvees;
                TrouveFormeDansAutomateAvecOperateur(structure->formes.get(), texte, operateur.ValeurChaine(), options,
                                                     OptionsAutomate(options) | 13, formesTrouvees, interruption);
                for (Forme const &f : formesTrouvees)
                    AjoutePairesPourNoForme(f.no, trouves);
            }
        } else if ((version & kBitSansIndexRA) == 0) {
            UniChaine const &valeur = attendu.ValeurChaine();
            if (ident.Egal(kCritereCategorieGrammaticale)) {
                uint64_t const c = uint64_t(IdentCategorieGrammaticaleAEnumCategorieGrammaticale(valeur)) & 0xFF;
                RempliTableauPaireNombre(structure->tableCategories, OperateurEnumerationClefTriesPourOp(operateur),
                                         c, trouves);
                // A category belongs to the word, not to one of its forms: the
                // word set meets the forms that other criteria find, and alone
                // gives the headword.
                for (uint64_t i = 0; i < trouves.Paires().Taille(); ++i)
                    trouves.Paires()[i].MetsCle(PaireNoFormeNoMot::kCleNonResolue);
            } else if (ident.Egal(kCritereNombreDeLettres)) {
                uint64_t const n = uint64_t(attendu.ValeurNombre()) & 0xFF;
                RempliTableauPaireNombre(structure->tableNbLettres, OperateurNombreClefTriesPourOp(operateur), n,
                                         trouves);
            } else if (ident.Egal(kCritereGraphieRectifiee)) {
                if (valeur.Egal(kGraphieRectifieeOui))
                    RempliTableauSelon(structure->tableDrapeaux, FonctionSuccesBooleensEgal{48, 32, false}, trouves);
                else if (valeur.Egal(kGraphieRectifieeNon))
                    RempliTableauSelon(structure->tableDrapeaux, FonctionSuccesBooleensChoix{48, 16, false}, trouves);
            } else if (ident.Egal(kCritereGenre) || ident.Egal(kCritereNombre)) {
                bool const genre = ident.Egal(kCritereGenre);
                uint8_t bits = 0;
                if (valeur.Egal(genre ? kGenreMasculin : kNombreSingulier))
                    bits = genre ? 3 : 5;
                else if (valeur.Egal(genre ? kGenreFeminin : kNombrePluriel))
                    bits = genre ? 12 : 10;
                bool const negation = operateur.ValeurChaine().Egal(kOperateurNEstPas);
                RempliTableauSelon(structure->tableDrapeaux, FonctionSuccesBooleensChoix{15, bits, negation}, trouves);
            }
        }
    } catch (nbk::exceptions::Exception const &) {
        return; // damaged stored data: this criterion finds nothing
    }
    for (std::size_t i = 0; i < trouves.Paires().Taille(); ++i)
        conteneur.Ajoute(trouves.Paires()[i]);
}

void RechercheDicoGlossaire::DonneMotsAvecRechercheAvancee(std::shared_ptr<CritereRechercheAvancee const> const &critere,
                                                           TableOptions const &options, ListeInfoFormes &resultats,
                                                           DelegueInterruptionRecherche *delegue)
{
    if (!structure)
        return;
    ConteneurPaireNoFormeNoMot conteneur(structure.get(), std::make_shared<ListeInfoPaireNoFormeNoMot>());
    ExecuteRequete(critere, this, conteneur, delegue);
    resultats.Vide();
    auto arrete = [&] { return delegue != nullptr && delegue->DoitInterrompre(); };
    ConteneurPaireNoFormeNoMot::ListePaires &lues = conteneur.Paires();
    if (lues.EstVide())
        return;

    // Keys kept in the form-key table: the entry of the word number, held inside
    // the table and the file; a pair whose entry is not there is dropped.
    std::vector<PaireNoFormeNoMot> paires;
    paires.reserve(lues.Taille());
    uint64_t const taille = structure->fichier->Taille();
    unsigned char const *octets = nullptr;
    for (std::size_t i = 0; i < lues.Taille(); ++i) {
        PaireNoFormeNoMot p = lues[i];
        if (p.Cle() == PaireNoFormeNoMot::kCleNonResolue) {
            uint64_t const n = p.noMot;
            bool const dansTable = structure->nbCles == ~uint64_t(0) || n < structure->nbCles;
            uint64_t const place = structure->debutCles <= taille ? taille - structure->debutCles : 0;
            if (!dansTable || place < 3 || n > (place - 3) / 3)
                continue;
            if (octets == nullptr)
                octets = static_cast<unsigned char const *>(structure->fichier->PtrALaPos(0));
            if (octets == nullptr)
                continue;
            unsigned char const *e = octets + structure->debutCles + 3 * n;
            p.MetsCle(uint64_t(e[0]) | (uint64_t(e[1]) << 8) | (uint64_t(e[2]) << 16));
        }
        paires.push_back(p);
    }
    if (arrete())
        return;
    std::stable_sort(paires.begin(), paires.end(), [&](PaireNoFormeNoMot const &a, PaireNoFormeNoMot const &b) {
        return (a.Cle() & structure->masqueNoForme) < (b.Cle() & structure->masqueNoForme);
    });
    nbk::ListeT<unsigned int> nosFormes(paires.size() + 1);
    for (PaireNoFormeNoMot const &p : paires)
        nosFormes.Ajoute(static_cast<unsigned int>(p.Cle() & structure->masqueNoForme));
    if (arrete())
        return;
    nbk::ListeT<ListeInfoFormes> listes;
    DonneMotPourNos(nosFormes, listes, structure.get(), delegue);
    if (arrete())
        return;
    constexpr unsigned kNbBitPourMaxFrequence = 7; // ceil(log2(100)): a frequency below 100
    for (std::size_t i = 0; i < paires.size() && i < listes.Taille(); ++i) {
        uint64_t const j = (paires[i].Cle() >> structure->nbBitsNoForme) & structure->masqueIndice;
        // A position the form's list does not reach comes from damaged data.
        if (j >= listes[i].Taille())
            continue;
        std::shared_ptr<InfoFormeDico> const &r = listes[i][j];
        if (!r)
            continue;
        r->MetsScore(static_cast<uint32_t>(std::max(r->Freq(), 0)) |
                     (uint32_t(paires[i].Rang()) << kNbBitPourMaxFrequence));
        if (!EstExclu(*r) && r->EstAcceptee(DonneContextePerso(), 0, options, nbk::ChaineN())) {
            r->MetsIndice(paires[i].indice);
            resultats.Ajoute(r);
        }
    }
}

} // namespace rdico
