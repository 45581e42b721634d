/*
 * Turns dictionary forms into word results carrying the lexicon's reading, and answers questions
 * about those words: forms by inflection, homophones, pronunciations and rhymes. A word number
 * leads through the context's search manager to a form, and CreeMotResultatPourForme makes the
 * result, which the caller then owns. The phonetic answers take a second path: the word's number
 * and spelling select one form of its entry, and the module's data files are read for that form.
 * Rhyme searches start from a pronunciation found this way, or from one given by the caller.
 * Module data that is absent gives a null or empty answer, and many requests for another language
 * are passed on to that language's interface. The phonetic search and the rhyme counts are kept in
 * the interface, under a once flag and a mutex.
 */
#include "modules/common/lexical/InterfaceRovavoLexique.h"

#include <algorithm>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "modules/common/combinaisons/CombinaisonsModule.h"
#include "modules/common/lexical/InfoMotLexique.h"
#include "modules/common/lexical/RecherchePhonetiqueLexique.h"
#include "modules/common/lexical/RimesLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/module/FabriquesLangue.h"
#include "modules/common/module/ModuleLangue.h"
#include "modules/common/phonetique/FichierPhonetique.h"
#include "modules/common/recherche/RechercheDicoLexique.h"

namespace modules {

namespace {

// The view need not end with a null character, so it is copied into a string of its exact length
// before the conversion.
UniChaine Utf8(std::string_view texte)
{
    return UniChaine(std::string(texte), UniChaine::kCodageUTF8);
}

// The form's inflection numbers: 4-byte entries whose first byte is the number,
// up to the entry starting with 0xFF.
nbk::ListeC<uint8_t> NosFlexionsForme(rdico::InfoFormeDico const &forme)
{
    // A null pointer from the form means no list and gives an empty result. With entries starting
    // 3 and 7 and then 0xFF, the result is {3, 7}; the other three bytes of each entry are
    // skipped.
    nbk::ListeC<uint8_t> nos;
    if (unsigned char const *entree = forme.DonneNosFlexions())
        for (; *entree != 0xFF; entree += 4)
            nos.push_back(*entree);
    return nos;
}

// Null for a form of another kind, such as a personal dictionary's, and for an empty pointer. The
// result is only borrowed: it stays valid while the shared form does.
recherche::FormeDicoLexique const *FormeLexique(std::shared_ptr<rdico::InfoFormeDico> const &forme)
{
    return dynamic_cast<recherche::FormeDicoLexique const *>(forme.get());
}

// A free function because the constructor needs the token for its base class, before the members
// categorie and traits exist. A form from outside the lexicon gives an empty string.
UniChaine ChaineCategorie(std::shared_ptr<rdico::InfoFormeDico> const &forme)
{
    recherche::FormeDicoLexique const *f = FormeLexique(forme);
    return f ? Utf8(lexique::JetonCategorie(f->Categorie())) : UniChaine();
}

} // namespace

// The form must not be null: it is dereferenced while the base is built. The entry number is
// passed twice, because the word stands for itself as its own representative.
MotResultatLexique::MotResultatLexique(std::shared_ptr<rdico::InfoFormeDico> const &forme, uint32_t masque,
                                       eLangue langue_)
    : MotResultatImpl(UniChaine(forme->Forme()), UniChaine(), ChaineCategorie(forme), ChaineCategorie(forme),
                      static_cast<int32_t>(forme->DonneNoCateg()), NosFlexionsForme(*forme), 0, 0, masque, 0, 0, 0,
                      static_cast<int32_t>(forme->DonneNoMot()), static_cast<int32_t>(forme->DonneNoMot()),
                      kMotResNormal, forme->IdentDico(), forme),
      langue(langue_)
{
    formeCanonique = UniChaine(forme->Variante());
    // For a form of another kind the members keep the defaults of their declarations: category
    // Autre, no features, region Partout, class 0.
    if (recherche::FormeDicoLexique const *f = FormeLexique(forme)) {
        categorie = f->Categorie();
        traits = f->Traits();
        region = f->Region();
        classeFrequence = f->ClasseFrequence();
    }
}

std::map<uint16_t, std::vector<nbk::ChaineN>>
MotResultatLexique::DonneListeGraphiesParFlexion(ContextePerso const &,
                                                 std::optional<std::set<nbk::ChaineN>> const &variantes) const
{
    std::map<uint16_t, std::vector<nbk::ChaineN>> flexions;
    // Numbers of zero or below name no entry, and a negative one would become a huge entry number
    // in the unsigned cast below.
    if (VientDeDicoPerso() || noMot <= 0)
        return flexions;
    // The module of another language (or a stand-in a host registered) has no
    // lexicon of this plug-in's kind.
    auto *module = dynamic_cast<ModuleLangue *>(DonneModuleDeLangue(langue));
    lexique::Lexique const *lex = module != nullptr ? module->DonneLexique() : nullptr;
    if (lex == nullptr)
        return flexions;
    std::vector<lexique::Lexique::Lecture> formes;
    try {
        // The forms are read in full before the map is filled, so a failure halfway gives an empty
        // map and not part of the entry's forms.
        lex->FormesEntree(static_cast<uint32_t>(noMot), 0, formes);
    } catch (nbk::exceptions::Exception const &) {
        return {}; // a damaged lexicon: no forms to offer
    }
    for (lexique::Lexique::Lecture const &f : formes) {
        nbk::ChaineN const forme{std::u16string_view(f.forme)};
        // No set at all means no restriction, while a set that is present but empty excludes all
        // forms.
        if (variantes && variantes->count(forme) == 0)
            continue;
        // Bit k becomes inflection number k + 1: a form with traits 0b101 is listed under 1 and
        // under 3, and a form without features is listed nowhere. The shifted 1 is unsigned so
        // that bit 31 can be tested as well.
        for (uint16_t k = 0; k < 32; ++k) {
            if ((f.traits & (uint32_t{1} << k)) == 0)
                continue;
            std::vector<nbk::ChaineN> &liste = flexions[static_cast<uint16_t>(k + 1)];
            // Two readings of the entry can have the same spelling and share a feature; the
            // spelling is then listed once, at the place where it was first met.
            if (std::find(liste.begin(), liste.end(), forme) == liste.end())
                liste.push_back(forme);
        }
    }
    return flexions;
}

int32_t MotResultatLexique::DonneCategCombi() const
{
    if (VientDeDicoPerso() || noMot == 0)
        return -1;
    return combinaisons::CategCombiDeCategorie(categorie);
}

// Compares category numbers only, so words of different languages or dictionaries are equivalent
// when their numbers agree. A null word is equivalent to none.
bool MotResultatLexique::CategEquivalente(InterfaceRovavo_MotResultat const *autre, bool) const
{
    return autre && autre->NoCateg() == noCateg;
}

bool MotResultatLexique::VientDeDicoPerso() const
{
    return infoForme && infoForme->EstFormeDicoPerso();
}

bool MotResultatLexique::EstAffichayEnEntreeAuxDicos() const
{
    return noMot != 0 && !VientDeDicoPerso();
}

// Compares the spelling with the lemma as texts. An inflected form that is written exactly like
// its lemma therefore counts as a headword too.
bool MotResultatLexique::EstEntree() const
{
    return infoForme && infoForme->Forme() == infoForme->Variante();
}

bool MotResultatLexique::CategEstMasculin() const
{
    // False only when the feminine bit is set alone. A word with both genders, or with none, such
    // as an adverb, counts as masculine.
    return (traits & lexique::traits::kFeminin) == 0 || (traits & lexique::traits::kMasculin) != 0;
}

std::list<InterfaceRovavo_MotResultat *> MotResultatLexique::DonneMotsHomophones(InterfaceRovavoImpl *interface) const
{
    // The interface asked may be the multilingual one, or the other language's.
    auto *lexicale = dynamic_cast<InterfaceRovavoLexique *>(interface);
    // The cast fails for the multilingual interface, and an interface of the other language fails
    // the language test; either is then asked for the one that serves this word's language. With a
    // null interface the list is empty.
    if ((lexicale == nullptr || lexicale->Langue() != langue) && interface != nullptr) {
        lexicale = dynamic_cast<InterfaceRovavoLexique *>(interface->DonneInterfaceRovavoPourLangue(langue));
    }
    return lexicale ? lexicale->DonneHomophones(*this) : std::list<InterfaceRovavo_MotResultat *>();
}

// The module is kept as a plain pointer and read again at each later request, so it must outlive
// this interface.
InterfaceRovavoLexique::InterfaceRovavoLexique(ContextePerso const &contexte, InterfaceRovavoML *proprietaire,
                                               eLangue langue_, ModuleLangue *module_)
    : InterfaceRovavoImpl(contexte, proprietaire), langue(langue_), module(module_)
{
}

InterfaceRovavoLexique::~InterfaceRovavoLexique() = default;

RecherchePhonetique *InterfaceRovavoLexique::DonneRecherchePhonetique(int32_t langueDemandee)
{
    if (langueDemandee != static_cast<int32_t>(langue)) {
        // Only the other language goes through the owner, so that a number of no
        // language never comes back here.
        bool const autre = langueDemandee == static_cast<int32_t>(eLangue::Francais)
                        || langueDemandee == static_cast<int32_t>(eLangue::Anglais);
        InterfaceRovavoML *ml = DonneInterfaceML();
        return autre && ml ? ml->DonneRecherchePhonetique(langueDemandee) : nullptr;
    }
    // Threads that ask at the same time wait for a single construction. The outcome is final even
    // when it is null: data that the module gains after the first request does not turn the search
    // on. The interface keeps ownership of the object returned.
    std::call_once(creationRecherchePhonetique, [this] {
        if (module == nullptr) {
            return;
        }
        phonetique::FichierPhonetique const *fichier = module->DonneFichierPhonetique();
        lexique::Lexique const *lex = module->DonneLexique();
        if (fichier != nullptr && lex != nullptr) {
            recherchePhonetique = std::make_unique<RecherchePhonetiqueLexique>(*fichier, *lex, *this, langue);
        }
    });
    return recherchePhonetique.get();
}

std::shared_ptr<rdicophon::GenerateurPhonetique> InterfaceRovavoLexique::DonneGenerateurPhonetique(int32_t langueDemandee)
{
    if (langueDemandee != static_cast<int32_t>(langue)) {
        bool const autre = langueDemandee == static_cast<int32_t>(eLangue::Francais)
                        || langueDemandee == static_cast<int32_t>(eLangue::Anglais);
        InterfaceRovavoML *ml = DonneInterfaceML();
        return autre && ml ? ml->DonneGenerateurPhonetique(langueDemandee) : nullptr;
    }
    return module ? module->DonneGenerateurPhonetique() : nullptr;
}

std::list<InterfaceRovavo_MotResultat *> InterfaceRovavoLexique::DonneHomophones(MotResultatLexique const &mot)
{
    std::list<InterfaceRovavo_MotResultat *> sortie;
    // Checked here although MotResultatLexique already picks the interface by language, since this
    // method is public and the entry number means something only in this language's lexicon.
    if (module == nullptr || mot.NoMot() <= 0 || mot.VientDeDicoPerso() || mot.DonneLangue() != langue) {
        return sortie;
    }
    DonneesHomophones const *donnees = module->DonneHomophones();
    lexique::Lexique const *lex = module->DonneLexique();
    if (donnees == nullptr || lex == nullptr) {
        return sortie;
    }
    uint32_t const noMot = static_cast<uint32_t>(mot.NoMot());
    int const indice = IndiceFormeDansMot(*lex, noMot, mot.ChaineMot().Texte());
    // The homophones data names a form by entry number and an 8-bit index. A negative index means
    // the spelling is not among the entry's forms, and one above 255 would wrap in the cast: 256
    // would become 0 and select another form.
    if (indice < 0 || indice > 0xFF) {
        return sortie;
    }
    for (Homophone const &h : HomophonesDeForme(*donnees, *lex, noMot, static_cast<uint8_t>(indice))) {
        // A homophone is returned as its entry, not as the form that sounds alike, and one whose
        // number finds no entry is left out. The results in the list belong to the caller.
        if (InterfaceRovavo_MotResultat *m = DonneMotResultatPourNoMot(static_cast<int>(h.noMot), langue, false, false)) {
            sortie.push_back(m);
        }
    }
    return sortie;
}

std::vector<Prononciation> InterfaceRovavoLexique::DonnePrononciations(InterfaceRovavo_MotResultat const &mot)
{
    if (module == nullptr || mot.NoMot() <= 0 || mot.DonneLangue() != langue) {
        return {};
    }
    PrononciationsLexique const *prononciations = module->DonnePrononciations();
    lexique::Lexique const *lex = module->DonneLexique();
    if (prononciations == nullptr || lex == nullptr) {
        return {};
    }
    uint32_t const noMot = static_cast<uint32_t>(mot.NoMot());
    // The pronunciation is that of the spelling the word result shows, so a plural gets its own
    // and not its headword's. The index has the same 8-bit limit as in DonneHomophones.
    int const indice = IndiceFormeDansMot(*lex, noMot, mot.ChaineMot().Texte());
    if (indice < 0 || indice > 0xFF) {
        return {};
    }
    return prononciations->DeForme(DonneContextePerso(), noMot, static_cast<uint8_t>(indice));
}

InterfaceRovavo_MotResultat *InterfaceRovavoLexique::CreeMotResultatPourForme(
    std::shared_ptr<rdico::InfoFormeDico> const &forme, uint32_t masque, nbk::ChaineN const &)
{
    if (!forme)
        return nullptr;
    // A form that does not state its language takes this interface's. The result needs a real one,
    // because later requests are routed by it.
    eLangue const langueForme = forme->Langue() == eLangue::Invalide ? langue : forme->Langue();
    return new MotResultatLexique(forme, masque, langueForme);
}

InterfaceRovavo *InterfaceRovavoLexique::DonneInterfaceRovavoPourLangue(eLangue demandee)
{
    if (demandee == langue)
        return this;
    return DonneInterfaceML() ? DonneInterfaceML()->DonneInterfaceRovavoPourLangue(demandee) : nullptr;
}

int32_t InterfaceRovavoLexique::DonneClasseMot(InterfaceRovavo_MotResultat const *mot)
{
    // A null word falls in class 3 together with the pseudo entries.
    return mot && mot->NoMot() != 0 ? 0 : 3;
}

void InterfaceRovavoLexique::DonneChainesPourHomographes(InterfaceRovavo_MotResultat const &mot,
                                                         std::set<UniChaine> &chaines)
{
    chaines.insert(mot.ChaineMot());
}

InterfaceRovavo_MotResultat *InterfaceRovavoLexique::DonneMotResultatPourNoMot(int noMot, eLangue demandee,
                                                                               bool drapeau1, bool drapeau2)
{
    // Entry numbers are counted per language, so the same number means another word in the other
    // lexicon; the language is settled before the number is looked at.
    if (demandee != langue) {
        InterfaceRovavoML *ml = DonneInterfaceML();
        return ml ? ml->DonneMotResultatPourNoMot(noMot, demandee, drapeau1, drapeau2) : nullptr;
    }
    if (noMot <= 0)
        return nullptr;
    // The dictionary identifier limits the look-up to this language's lexicon, so an equal number
    // in another dictionary is not taken for the word. The result is a new object that the caller
    // must delete.
    std::shared_ptr<rdico::InfoFormeDico> const forme = DonneGestionnaireRechercheDico().DonneInfoFormePourNoMotIdentDico(
        noMot, InfoMotLexique::IdentDico(langue), UniChaine(), -1, 0);
    return forme ? CreeMotResultatPourForme(forme, 0, nbk::kChaineNNulle) : nullptr;
}

InterfaceRovavo_MotResultat *InterfaceRovavoLexique::DonneMotResultatPourNoMotEtCategCombi(int noMot, uint8_t categCombi,
                                                                                          bool)
{
    // Held by a smart pointer so that a word of the wrong category is freed on return, and
    // released only on a match. The category is compared as a 32-bit number: the -1 of a word
    // outside the combinations equals no 8-bit value, not even 255.
    std::unique_ptr<InterfaceRovavo_MotResultat> mot(DonneMotResultatPourNoMot(noMot, langue, false, true));
    auto const *impl = dynamic_cast<MotResultatImpl const *>(mot.get());
    if (impl == nullptr || impl->DonneCategCombi() != int32_t(categCombi))
        return nullptr;
    return mot.release();
}

UniChaine InterfaceRovavoLexique::DonneChaineMotPourNoMot(int noMot, eLangue demandee)
{
    // The word result is made only to read its spelling and is destroyed on return.
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(DonneMotResultatPourNoMot(noMot, demandee, false, false));
    return mot ? mot->ChaineMot() : UniChaine();
}

UniChaine InterfaceRovavoLexique::DonneChaineCategPourNoMot(int noMot, eLangue demandee, bool *masculin)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(DonneMotResultatPourNoMot(noMot, demandee, false, false));
    auto const *m = dynamic_cast<MotResultatLexique const *>(mot.get());
    // The caller's flag is written in both cases: it is true when no word was found or when the
    // result is not of this class.
    if (masculin)
        *masculin = m == nullptr || m->CategEstMasculin();
    return mot ? mot->ChaineCateg() : UniChaine();
}

nbk::ChaineN InterfaceRovavoLexique::DonneChaineFlexionModule(ContextePerso const &, uint16_t flexion, uint32_t,
                                                              eTypForme)
{
    // The inverse of the numbering in DonneListeGraphiesParFlexion: number 3 gives bit 2, the
    // value 4. The range is checked before the shift, since 0 would shift by a negative count and
    // 33 by the full width of the type, both undefined.
    if (flexion == 0 || flexion > 32)
        return nbk::ChaineN();
    uint32_t const bit = 1u << (flexion - 1);
    // A bit that the lexicon does not define has no token, so its number gives an empty string
    // like one out of range.
    if ((bit & lexique::traits::kTous) == 0)
        return nbk::ChaineN();
    return nbk::ChaineN(Utf8(lexique::ChampTraits(bit)));
}

StructureRimes *InterfaceRovavoLexique::DonneStructureRimes(InterfaceRovavo_MotResultat *mot, OptionsTriRimes const &tri,
                                                           OptionsFiltreRimes const &filtre, UniChaine phonetique,
                                                           bool drapeau)
{
    if (mot == nullptr)
        return nullptr;
    if (mot->DonneLangue() != langue) {
        auto *autre = dynamic_cast<InterfaceRovavoImpl *>(DonneInterfaceRovavoPourLangue(mot->DonneLangue()));
        // The test against this object stops an endless recursion, should the owner answer with
        // this same interface for the word's language.
        return autre && autre != this ? autre->DonneStructureRimes(mot, tri, filtre, std::move(phonetique), drapeau)
                                      : nullptr;
    }
    // Either the flag or the filter is enough to ask for quasi-rhymes. Imperfect rhymes are
    // requested on this path; only DonneNbRimes goes without them.
    return ConstruisRimes(mot, tri, filtre, phonetique, drapeau || filtre.drapeauDebut, true);
}

StructureRimes *InterfaceRovavoLexique::ConstruisRimes(InterfaceRovavo_MotResultat *mot, OptionsTriRimes const &tri,
                                                      OptionsFiltreRimes const &filtre, UniChaine const &phonetique,
                                                      bool quasiRimes, bool imparfaites)
{
    FabriquesLangue const &fabriques = DonneFabriquesLangue();
    // The phonetic factory is a callable that may be unset; it is tested here because it is called
    // further down to fill the sources.
    if (module == nullptr || mot->NoMot() <= 0 || !fabriques.phonetique)
        return nullptr;
    phonetique::FichierPhonetique const *fichier = module->DonneFichierPhonetique();
    lexique::Lexique const *lex = module->DonneLexique();
    PrononciationsLexique const *prononciations = module->DonnePrononciations();
    dicophono::UtilitairePhonetique *services = module->DonneServicesPhonetiques();
    if (fichier == nullptr || lex == nullptr || prononciations == nullptr || services == nullptr)
        return nullptr;
    // A transcription given by the caller wins, and the dictionary is read only when it is empty.
    std::u16string transcription(phonetique.Texte());
    if (transcription.empty()) {
        // The user's region first, then the neutral one, then any.
        int const region = services->DonneRegionUtilisateur(DonneContextePerso()).PreteBitDeRegion();
        int meilleur = -1;
        for (Prononciation const &p : DonnePrononciations(*mot)) {
            // The comparison below is strict, so the first pronunciation of the best rank is kept.
            // With user region 2 and pronunciations of regions 0, 2 and 2, the ranks are 1, 2 and
            // 2, and the second one is taken.
            int const rang = p.region == region ? 2 : (p.region == 0 ? 1 : 0);
            if (rang > meilleur) {
                meilleur = rang;
                transcription = p.transcription;
            }
        }
    }
    if (transcription.empty())
        return nullptr;
    SourcesRimes const sources{DonneContextePerso(), *fichier,   *lex,  *prononciations, *services,
                               fabriques.phonetique().rimes, langue, InfoMotLexique::IdentDico(langue)};
    ConstructeurRimes constructeur(sources);
    return constructeur.Construis(static_cast<uint32_t>(mot->NoMot()), std::u16string(mot->ChaineMot().Texte()),
                                  transcription, tri, filtre, quasiRimes, imparfaites);
}

} // namespace modules

namespace modules {

void InterfaceRovavoLexique::AjouteQuasiRimesDansStructure(StructureRimes *structure, InterfaceRovavo_MotResultat *mot,
                                                           OptionsTriRimes const &tri)
{
    auto *const cible = dynamic_cast<StructureRimesImpl *>(structure);
    // A structure that already holds its quasi-rhymes is left alone, so calling this twice does
    // not add the groups twice.
    if (cible == nullptr || mot == nullptr || cible->ContientQuasiRimes())
        return;
    if (mot->DonneLangue() != langue) {
        auto *autre = dynamic_cast<InterfaceRovavoImpl *>(DonneInterfaceRovavoPourLangue(mot->DonneLangue()));
        if (autre && autre != this)
            autre->AjouteQuasiRimesDansStructure(structure, mot, tri);
        return;
    }
    // The same search with the quasi-rhymes asked: the groups it makes of them
    // are the ones a structure built with them holds, so that ticking the box
    // later shows what asking at once would have shown.
    OptionsFiltreRimes filtre = cible->DonneFiltreRecherche();
    filtre.drapeauDebut = true;
    // The structure's own transcription is passed on, so the second search rhymes with the same
    // pronunciation even if the user's region has changed since. The temporary structure dies at
    // the end of this method, after its quasi-rhyme groups have been taken out of it.
    std::unique_ptr<StructureRimes> complete(DonneStructureRimes(
        mot, tri, filtre, UniChaine(cible->PretePhonetiquePourRecherche()), true));
    auto *const source = dynamic_cast<StructureRimesImpl *>(complete.get());
    // Nothing has been changed yet, and the structure is not marked as holding quasi-rhymes, so a
    // later call tries again.
    if (source == nullptr)
        return;
    cible->AjouteGroupesRimes(source->RetireGroupesQuasiRimes());
    cible->MetsContientQuasiRimes(true);
    // Only raised, not lowered: a structure whose first search already had more results keeps
    // saying so.
    if (source->APlusDeResultats())
        cible->MetsAPlusDeResultats(true);
    // Done after the groups are added, so that the consolidation and the sort cover the old and
    // the new groups together.
    cible->ConsolideStructure();
    cible->TriSelonOptions(tri, filtre.nbSyllabes, true);
}

int32_t InterfaceRovavoLexique::DonneNbRimes(InterfaceRovavo_MotResultat *mot, bool *restreint)
{
    // Written before the early returns, so the caller reads a defined value even for a null word.
    if (restreint)
        *restreint = false;
    if (mot == nullptr)
        return 0;
    if (mot->DonneLangue() != langue) {
        auto *autre = dynamic_cast<InterfaceRovavoImpl *>(DonneInterfaceRovavoPourLangue(mot->DonneLangue()));
        return autre && autre != this ? autre->DonneNbRimes(mot, restreint) : 0;
    }
    ContextePerso const &contexte = DonneContextePerso();
    dicophono::UtilitairePhonetique *services = module ? module->DonneServicesPhonetiques() : nullptr;
    // The spelling is part of the key because forms of one entry share its number but may end in
    // different sounds. Region and filtering level are read at each call, so a changed preference
    // leads to a new count and not to a stale one.
    CleNbRimes cle;
    cle.noMot = mot->NoMot();
    cle.texte = std::u16string(mot->ChaineMot().Texte());
    cle.region = services ? services->DonneRegionUtilisateur(contexte).PreteBitDeRegion() : 0;
    cle.niveau = static_cast<int32_t>(contexte.DonnePrefs().DonneNiveauFiltrage());
    {
        // The lock covers only the look-up. The search below runs without it, so a slow count does
        // not hold up other threads, at the price that two of them may count the same word at
        // once.
        std::lock_guard<std::mutex> const verrou(mutexNbRimes);
        for (auto const &[c, n] : memoireNbRimes)
            if (c == cle)
                return n;
    }
    OptionsFiltreRimes filtre(mot->DonneLangue());
    filtre.drapeauFin = false;
    filtre.drapeauDebut = false;
    // ConstruisRimes is called directly because DonneStructureRimes would ask for the imperfect
    // rhymes. A word that cannot be searched gives a null structure and the count 0, which is
    // remembered like any other.
    std::unique_ptr<StructureRimes> structure(
        ConstruisRimes(mot, OptionsTriRimes(), filtre, UniChaine(), false, false));
    int32_t nombre = 0;
    if (structure)
        for (GroupeRimes const *groupe : structure->PreteGroupesRimes()) {
            if (groupe == nullptr || groupe->EstGroupeQuasiRimes() || groupe->EstGroupeRimesImparfaites())
                continue;
            // The structure can hold words that the filter hides, so each word is tested against
            // the context and the filter before it is counted.
            for (MotRime const *m : groupe->PreteMotsRimes())
                if (m != nullptr && m->EstValideSelonFiltres(contexte, filtre))
                    ++nombre;
        }
    std::lock_guard<std::mutex> const verrou(mutexNbRimes);
    // Another thread may have stored the same key during the search; checking again keeps one
    // entry per key.
    if (std::none_of(memoireNbRimes.begin(), memoireNbRimes.end(), [&](auto const &e) { return e.first == cle; })) {
        // The first entry is the one stored longest ago, and reading a count does not move it.
        // With 256 counts kept, a new word drops that first one, however often it was asked for.
        if (memoireNbRimes.size() >= kMemoireNbRimes)
            memoireNbRimes.erase(memoireNbRimes.begin());
        // The key is moved from here, so it must not be read after this line.
        memoireNbRimes.emplace_back(std::move(cle), nombre);
    }
    return nombre;
}

std::vector<std::pair<UniChaine, UniChaine>> InterfaceRovavoLexique::DonneListePhonetiques(InterfaceRovavo_MotResultat const *mot,
                                                                                          bool api)
{
    std::vector<std::pair<UniChaine, UniChaine>> liste;
    if (mot == nullptr)
        return liste;
    if (mot->DonneLangue() != langue) {
        auto *autre = dynamic_cast<InterfaceRovavoImpl *>(DonneInterfaceRovavoPourLangue(mot->DonneLangue()));
        return autre && autre != this ? autre->DonneListePhonetiques(mot, api) : liste;
    }
    // Without phonetic services, or when they create no converter, the pairs are still returned,
    // with the data's own notation as their text.
    dicophono::UtilitairePhonetique *services = module ? module->DonneServicesPhonetiques() : nullptr;
    std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur;
    if (services)
        services->CreeConvertisseur(convertisseur, DonneContextePerso());
    for (Prononciation const &p : DonnePrononciations(*mot)) {
        UniChaine const cle{std::u16string(p.transcription)};
        // Duplicates are judged by the notation alone: two regions with the same transcription
        // give one pair, at the place of the first. Two different notations stay separate even if
        // they convert to the same text.
        if (std::any_of(liste.begin(), liste.end(), [&](auto const &e) { return e.first == cle; }))
            continue;
        nbk::ChaineN const source{std::u16string_view(p.transcription)};
        nbk::ChaineN const texte = !convertisseur ? source
                                   : api          ? convertisseur->ConvertitAPI(source)
                                                  : convertisseur->ConvertitMaison(source);
        liste.emplace_back(cle, UniChaine(texte));
    }
    return liste;
}

} // namespace modules
