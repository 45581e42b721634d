/*
 * Serves several languages through one interface by handing each request to the interface of the
 * language concerned. The language comes from the word, the form, an explicit argument or the text
 * itself, and indexes an array of interfaces filled at construction and completed on demand.
 * Requests about an unspecified language go to the first loaded module. When no suitable interface
 * is found, a method returns an empty or neutral answer or falls back on the inherited
 * implementation. Requests that accept several languages try them in random order until one
 * succeeds.
 */
#include "libparlance/lexical/InterfaceRovavoML.h"

#include <vector>

#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

InterfaceRovavoSansLangue::~InterfaceRovavoSansLangue() = default;

InterfaceRovavoML::InterfaceRovavoML(ContextePerso const &contexte) : InterfaceRovavoImpl(contexte, nullptr)
{
    for (LibparlanceAbs *module : DonneModulesDeLangueCharges()) {
        auto const i = static_cast<std::size_t>(module->DonneLangue());
        // A language whose number does not fit the array is skipped before anything is created. A
        // negative number becomes a huge one in the conversion to std::size_t and is skipped too.
        if (i >= interfaces.size())
            continue;
        InterfaceRovavo *nouvelle = module->CreeInterfaceRovavo(contexte, this);
        // Two modules of one language: the first loaded serves it, as the registry does.
        if (interfaces[i])
            delete nouvelle;
        else
            interfaces[i] = nouvelle;
    }
}

// The array owns its interfaces, whether they were created by the constructor or later by
// DonneInterfaceRovavoPourLangue, so callers of the lookup must not delete what it returns.
InterfaceRovavoML::~InterfaceRovavoML()
{
    for (InterfaceRovavo *&interface : interfaces) {
        delete interface;
        interface = nullptr;
    }
}

// Returns the interface that serves a language, or null when there is none. Invalide and Autre are
// first replaced: if the first loaded module is English, both yield the English interface. Callers
// for which that substitution would be wrong must test the language beforehand.
InterfaceRovavo *InterfaceRovavoML::DonneInterfaceRovavoPourLangue(eLangue langue)
{
    if (langue == eLangue::Invalide || langue == eLangue::Autre) {
        std::vector<LibparlanceAbs *> const &modules = DonneModulesDeLangueCharges();
        if (modules.empty())
            return nullptr;
        langue = modules.front()->DonneLangue();
    }
    auto const i = static_cast<std::size_t>(langue);
    // Checked after the substitution, so the language taken from the module passes the same bounds
    // test as one given by the caller.
    if (static_cast<int32_t>(langue) < 0 || i >= interfaces.size())
        return nullptr;
    // An empty slot is filled at the first request for which the registry has a module, with the
    // current personal context. If the registry has none, the slot stays null and the next request
    // looks again.
    if (!interfaces[i]) {
        if (LibparlanceAbs *module = DonneModuleDeLangue(langue))
            interfaces[i] = module->CreeInterfaceRovavo(DonneContextePerso(), this);
    }
    return interfaces[i];
}

// A null form counts as Invalide and so leads to the first loaded module's interface, not to a
// null result.
InterfaceRovavo *InterfaceRovavoML::DonneInterfaceRovavoPourForme(std::shared_ptr<rdico::InfoFormeDico> const &forme)
{
    return DonneInterfaceRovavoPourLangue(forme ? forme->Langue() : eLangue::Invalide);
}

// A null word is accepted and treated like one of unspecified language, so the interface returned
// may then be handed a null word by the caller.
InterfaceRovavo *InterfaceRovavoML::DonneInterfaceRovavoPourMot(InterfaceRovavo_MotResultat const *mot)
{
    return DonneInterfaceRovavoPourLangue(mot ? mot->DonneLangue() : eLangue::Invalide);
}

// Gives access to the methods that InterfaceRovavoImpl adds to the general interface. The cast
// yields null both for a null pointer and for an interface of another kind, so one test by the
// caller covers both.
InterfaceRovavoImpl *InterfaceRovavoML::Impl(InterfaceRovavo *interface) const
{
    return dynamic_cast<InterfaceRovavoImpl *>(interface);
}

// The inherited part is updated as well as the existing interfaces, because interfaces created
// later take their context from it.
void InterfaceRovavoML::MetsContextePerso(ContextePerso const *nouveau)
{
    InterfaceRovavoImpl::MetsContextePerso(nouveau);
    for (InterfaceRovavo *interface : interfaces)
        if (interface)
            interface->MetsContextePerso(nouveau);
}

InterfaceRovavo_MotResultat *InterfaceRovavoML::MotResultatAvecFragmentEncoday(UniChaine const &fragment,
                                                                               UniChaine *texte, bool drapeau1,
                                                                               bool drapeau2)
{
    // The language is identified on the percent-decoded text, and that decoded text, not the
    // original fragment, is what gets passed on.
    UniChaine const lu = fragment.DonneChaineDesechappeePourcent();
    eLangue langue{};
    if (!IdentificateurMotUniversel::DonneLangue(lu, langue))
        return nullptr;
    if (langue == eLangue::Francais || langue == eLangue::Anglais) {
        InterfaceRovavo *interface = DonneInterfaceRovavoPourLangue(langue);
        return interface ? interface->MotResultatAvecFragmentEncoday(lu, texte, drapeau1, drapeau2) : nullptr;
    }
    // A text recognised as belonging to no particular language is handled by the inherited code.
    // Any language other than French, English and Invalide gives null.
    if (langue == eLangue::Invalide)
        return InterfaceRovavoImpl::MotResultatAvecFragmentEncoday(lu, texte, drapeau1, drapeau2);
    return nullptr;
}

void InterfaceRovavoML::PrepareMotRetrouve(InterfaceRovavo_MotResultat *mot, bool drapeau)
{
    // Must come first, since the language is read from the word itself just below.
    if (mot == nullptr)
        return;
    if (InterfaceRovavo *interface = DonneInterfaceRovavoPourLangue(mot->DonneLangue()))
        interface->PrepareMotRetrouve(mot, drapeau);
}

UniChaine InterfaceRovavoML::DonneCategLongueMot(InterfaceRovavo_MotResultat const *mot, bool drapeau1,
                                                 bool drapeau2, bool drapeau3)
{
    if (mot == nullptr)
        return UniChaine();
    InterfaceRovavo *interface = DonneInterfaceRovavoPourLangue(mot->DonneLangue());
    return interface ? interface->DonneCategLongueMot(mot, drapeau1, drapeau2, drapeau3) : UniChaine();
}

// The language is passed on as received: for Invalide or Autre the first module's interface
// answers, but it still sees the original value in langue.
UniChaine InterfaceRovavoML::DonneChaineFlexion(uint16_t const &flexion, uint32_t categ, eLangue langue,
                                                eTypForme typeForme)
{
    InterfaceRovavo *interface = DonneInterfaceRovavoPourLangue(langue);
    return interface ? interface->DonneChaineFlexion(flexion, categ, langue, typeForme) : UniChaine();
}

int32_t InterfaceRovavoML::DonneClasseMot(InterfaceRovavo_MotResultat const *mot)
{
    InterfaceRovavo *interface = DonneInterfaceRovavoPourMot(mot);
    // The value 3 is the answer when no interface can be found. A null word does not lead to it by
    // itself, since the first module's interface is then asked.
    return interface ? interface->DonneClasseMot(mot) : 3;
}

InterfaceRovavo_MotResultat *InterfaceRovavoML::CreeMotResultatPourForme(
    std::shared_ptr<rdico::InfoFormeDico> const &forme, uint32_t masque, nbk::ChaineN const &texte)
{
    InterfaceRovavoImpl *interface = Impl(DonneInterfaceRovavoPourForme(forme));
    return interface ? interface->CreeMotResultatPourForme(forme, masque, texte) : nullptr;
}

void InterfaceRovavoML::DonneChainesPourHomographes(InterfaceRovavo_MotResultat const &mot,
                                                    std::set<UniChaine> &chaines)
{
    if (InterfaceRovavoImpl *interface = Impl(DonneInterfaceRovavoPourMot(&mot)))
        interface->DonneChainesPourHomographes(mot, chaines);
}

void InterfaceRovavoML::DonneListeHomographes(InterfaceRovavo_MotResultat const &mot, UniChaine const &texte,
                                              std::list<InterfaceRovavo_MotResultat *> &liste, bool drapeau,
                                              uint32_t masqueLangues)
{
    if (InterfaceRovavoImpl *interface = Impl(DonneInterfaceRovavoPourMot(&mot)))
        interface->DonneListeHomographes(mot, texte, liste, drapeau, masqueLangues);
}

// The callback reports success by writing to the same pointer that resultat refers to, not by a
// return value. Trials stop as soon as that pointer is no longer null, and it stays null if no
// language succeeds.
void InterfaceRovavoML::ChoisisSelonLanguesAuHasard(uint32_t langues,
                                                    std::function<void(InterfaceRovavo &)> const &choix,
                                                    InterfaceRovavo_MotResultat *&resultat)
{
    // Cleared first, as a leftover pointer would pass for a success after the first trial.
    resultat = nullptr;
    EssaieLanguesAuHasard(langues, [&](InterfaceRovavo &interface) {
        choix(interface);
        return resultat != nullptr;
    });
}

// Each eligible language is tried at most once, in an order drawn afresh at each call. Nothing
// tells the caller that all trials failed, so the callback must record its own outcome.
void InterfaceRovavoML::EssaieLanguesAuHasard(uint32_t langues, std::function<bool(InterfaceRovavo &)> const &essai)
{
    std::vector<InterfaceRovavo *> candidates;
    // Bit i stands for the language of number i: a mask of 5 selects languages 0 and 2. Languages
    // without an interface never become candidates.
    for (int32_t i = 0; i < 4; ++i)
        if (langues & (1u << i))
            if (InterfaceRovavo *interface = DonneInterfaceRovavoPourLangue(static_cast<eLangue>(i)))
                candidates.push_back(interface);
    while (!candidates.empty()) {
        // The remainder brings the drawn number into range: 7 with three candidates picks index 1.
        // The loop condition ensures that the divisor is not zero.
        auto const tire = static_cast<std::size_t>(GenerateurNombresAleatoires::DonneInstance()->DonneNombreAleatoire()) %
                          candidates.size();
        InterfaceRovavo *interface = candidates[tire];
        // Removing the candidate before the trial prevents a second draw of it and makes the loop
        // end.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(tire));
        if (essai(*interface))
            return;
    }
}

InterfaceRovavo_MotResultat *InterfaceRovavoML::DonneMotResultatPourNoMot(int noMot, eLangue langue, bool drapeau1,
                                                                          bool drapeau2)
{
    InterfaceRovavoImpl *interface = Impl(DonneInterfaceRovavoPourLangue(langue));
    // The comparison with this prevents endless recursion should the lookup lead back to this
    // object.
    return interface && interface != this ? interface->DonneMotResultatPourNoMot(noMot, langue, drapeau1, drapeau2)
                                          : nullptr;
}

void InterfaceRovavoML::PrepareMotResultat(InterfaceRovavo_MotResultat *mot)
{
    InterfaceRovavoImpl *interface = Impl(DonneInterfaceRovavoPourMot(mot));
    if (interface && interface != this)
        interface->PrepareMotResultat(mot);
}

UniChaine InterfaceRovavoML::DonneChaineMotPourNoMot(int noMot, eLangue langue)
{
    InterfaceRovavoImpl *interface = Impl(DonneInterfaceRovavoPourLangue(langue));
    return interface && interface != this ? interface->DonneChaineMotPourNoMot(noMot, langue) : UniChaine();
}

UniChaine InterfaceRovavoML::DonneChaineCategPourNoMot(int noMot, eLangue langue, bool *masculin)
{
    InterfaceRovavoImpl *interface = Impl(DonneInterfaceRovavoPourLangue(langue));
    return interface && interface != this ? interface->DonneChaineCategPourNoMot(noMot, langue, masculin)
                                          : UniChaine();
}

std::shared_ptr<rdicophon::GenerateurPhonetique> InterfaceRovavoML::DonneGenerateurPhonetique(int32_t langue)
{
    // The plain number becomes a language only for the lookup, whose bounds test turns an
    // unsuitable one into null.
    InterfaceRovavoImpl *interface = Impl(DonneInterfaceRovavoPourLangue(static_cast<eLangue>(langue)));
    return interface && interface != this ? interface->DonneGenerateurPhonetique(langue) : nullptr;
}

RecherchePhonetique *InterfaceRovavoML::DonneRecherchePhonetique(int32_t langue)
{
    InterfaceRovavoImpl *interface = Impl(DonneInterfaceRovavoPourLangue(static_cast<eLangue>(langue)));
    return interface && interface != this ? interface->DonneRecherchePhonetique(langue) : nullptr;
}

// Returns null when the word's interface is missing, is not an InterfaceRovavoImpl or is this very
// object. The methods below can therefore forward to a non-null result without calling themselves.
InterfaceRovavoImpl *InterfaceRovavoML::ImplPourMot(InterfaceRovavo_MotResultat const *mot)
{
    InterfaceRovavoImpl *interface = Impl(DonneInterfaceRovavoPourMot(mot));
    return interface != this ? interface : nullptr;
}

// Without an interface for the word, the list and both counters are left untouched, so the caller
// should set them beforehand.
void InterfaceRovavoML::DonneFamillesMot(InterfaceRovavo_MotResultat const *mot, bool listes,
                                         std::list<InterfaceRovavo_ListeMotsFamille> *familles, int32_t *compte1,
                                         int32_t *compte2, int32_t option)
{
    if (InterfaceRovavoImpl *interface = ImplPourMot(mot))
        interface->DonneFamillesMot(mot, listes, familles, compte1, compte2, option);
}

std::set<nbk::ChaineN> InterfaceRovavoML::DonneListeGraphiesPourMot(InterfaceRovavo_MotResultat const *mot)
{
    InterfaceRovavoImpl *interface = ImplPourMot(mot);
    return interface ? interface->DonneListeGraphiesPourMot(mot) : std::set<nbk::ChaineN>();
}

UniChaine InterfaceRovavoML::DonneResumePourMotEtOuvrage(InterfaceRovavo_MotResultat const *mot, unsigned int type,
                                                         unsigned short drapeau)
{
    InterfaceRovavoImpl *interface = ImplPourMot(mot);
    // The qualified call runs the inherited version directly; without the class name the method
    // would call itself.
    return interface ? interface->DonneResumePourMotEtOuvrage(mot, type, drapeau)
                     : InterfaceRovavoImpl::DonneResumePourMotEtOuvrage(mot, type, drapeau);
}

bool InterfaceRovavoML::DonneResumesPourMot(InterfaceRovavo_MotResultat const *mot,
                                            nbk::ListeT<ResumesDicos::Resume> *resumes, bool decode, bool drapeau)
{
    InterfaceRovavoImpl *interface = ImplPourMot(mot);
    return interface ? interface->DonneResumesPourMot(mot, resumes, decode, drapeau)
                     : InterfaceRovavoImpl::DonneResumesPourMot(mot, resumes, decode, drapeau);
}

StructureRimes *InterfaceRovavoML::DonneStructureRimes(InterfaceRovavo_MotResultat *mot, OptionsTriRimes const &tri,
                                                       OptionsFiltreRimes const &filtre, UniChaine phonetique,
                                                       bool drapeau)
{
    InterfaceRovavoImpl *interface = ImplPourMot(mot);
    // The phonetic string was received by value, so it can be moved on without a further copy.
    return interface ? interface->DonneStructureRimes(mot, tri, filtre, std::move(phonetique), drapeau) : nullptr;
}

void InterfaceRovavoML::AjouteQuasiRimesDansStructure(StructureRimes *structure, InterfaceRovavo_MotResultat *mot,
                                                      OptionsTriRimes const &tri)
{
    if (InterfaceRovavoImpl *interface = ImplPourMot(mot))
        interface->AjouteQuasiRimesDansStructure(structure, mot, tri);
}

int32_t InterfaceRovavoML::DonneNbRimes(InterfaceRovavo_MotResultat *mot, bool *restreint)
{
    InterfaceRovavoImpl *interface = ImplPourMot(mot);
    // Unlike the rhyme structure, which is null without an interface, the count then comes from
    // the inherited version, which also receives restreint.
    return interface ? interface->DonneNbRimes(mot, restreint) : InterfaceRovavoImpl::DonneNbRimes(mot, restreint);
}

std::vector<std::pair<UniChaine, UniChaine>> InterfaceRovavoML::DonneListePhonetiques(InterfaceRovavo_MotResultat const *mot,
                                                                                     bool api)
{
    InterfaceRovavoImpl *interface = ImplPourMot(mot);
    return interface ? interface->DonneListePhonetiques(mot, api) : InterfaceRovavoImpl::DonneListePhonetiques(mot, api);
}
