/*
 * Keeps the inflected forms of a personal-dictionary entry in step with its form, category, gender
 * and model verb. The operations that infer change one of these and then call GenereFlexions,
 * which asks the language's description for the forms and remembers the last result with the
 * inputs that gave it. Category must be settled before the forms are made, since it decides which
 * kind of forms they are. The lexicon is optional throughout: without one, the description works
 * from its own rules.
 */
#include "modules/common/dicoperso/EntreeDicoPerso.h"

#include <optional>
#include <string>

#include "libparlance/persodicts/AttributsDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "modules/common/dicoperso/DescriptionDicoPerso.h"
#include "modules/common/dicoperso/InflexionsLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/module/ModuleLangue.h"

namespace modules {

// ---- Description (defaults) ----

DescriptionDicoPerso::~DescriptionDicoPerso() = default;

// The 0 given for other lexicon categories tells InitAvecInfoMot to leave the entry's category as
// it is.
uint32_t DescriptionDicoPerso::CategSelonLexique(lexique::Categorie categorie) const
{
    switch (categorie) {
    case lexique::Categorie::Nom:
        return 1;
    case lexique::Categorie::Adjectif:
        return 2;
    case lexique::Categorie::Adverbe:
        return 4;
    case lexique::Categorie::Verbe:
        return 8;
    default:
        return 0;
    }
}

bool DescriptionDicoPerso::ElisionFacultative(nbk::ChaineN const &) const
{
    return false;
}
bool DescriptionDicoPerso::ElisionObligatoire(nbk::ChaineN const &) const
{
    return false;
}
// The three defaults together describe a language without elision: neither optional nor required,
// hence forbidden. A language that overrides one must keep the three answers consistent.
bool DescriptionDicoPerso::ElisionInterdite(nbk::ChaineN const &) const
{
    return true;
}

// ---- Light record and category ----

std::shared_ptr<rdico::InfoFormeDicoPerso> InfoFormeDicoPersoModule::Clone() const
{
    return std::make_shared<InfoFormeDicoPersoModule>(*this);
}

// The mask 9 covers bits 0 and 3 of the flags. A category with genre 2 clears both, so flags 13
// become 4, which still asks for the short name; genre 1 sets bit 3, but only when bit 0 of info
// is clear and the text is built here. With that bit set, the base class builds the whole text.
UniChaine CategDicoPersoModule::ChaineCateg(ContextePerso const &contexte, uint64_t flags, uint8_t info,
                                            uint8_t masqueMorpho) const
{
    if ((info & 1) != 0)
        return rdico::CategDicoPersoML::ChaineCateg(contexte, genre == 2 ? flags & ~uint64_t(9) : flags, info,
                                                    masqueMorpho);
    UniChaine texte = Localiser(contexte, (flags & 4) != 0 ? NomCourt() : NomLong());
    uint64_t const options = genre == 1 ? flags | 8 : genre == 2 ? flags & ~uint64_t(9) : flags;
    texte += ChaineGenreNombreCateg(contexte, options, masqueMorpho);
    return texte;
}

// ---- Entry ----

EntreeDicoPerso::EntreeDicoPerso(DescriptionDicoPerso const &description, ModuleLangue *module)
    : description(&description), module(module)
{
}

// The entry holds the address of its description, so the copy points to the same one, which must
// outlive both.
std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> EntreeDicoPerso::Clone() const
{
    return std::make_shared<EntreeDicoPerso>(*this);
}

uint32_t EntreeDicoPerso::Langue() const
{
    return description->NoLangue();
}

void EntreeDicoPerso::GenereFlexions()
{
    lexique::Lexique const *lexique = module != nullptr ? module->DonneLexique() : nullptr;
    // Without a form there is nothing to inflect, and old forms must not stay behind. The
    // remembered result is left alone, as its inputs still describe it.
    if (Forme().EstVide()) {
        FormesFlechies().Vide();
        return;
    }
    // Chosen before the comparison below, because the model is one of the inputs compared. A model
    // already present is kept, so one given through MetsModeleVerbe is not replaced by the guess
    // from the ending.
    if (description->EstCategVerbe(Categ()) && ModeleVerbe().EstVide())
        MetsChaineDuTrait(kTraitModele, description->ModeleVerbe(Forme(), lexique));
    // A noun read back from its record keeps the gender its forms show.
    bool const f = feminin || EstFeminin();
    uint64_t const identLexique = lexique != nullptr ? lexique->Ident() : 0;
    // The forms are made again when one of the five inputs differs. The lexicon is compared by its
    // Ident, with 0 for none. An input added to the description's GenereFlexions must be added
    // here as well, or stale forms would be reused.
    if (!dernieres.valide || dernieres.categ != Categ() || dernieres.feminin != f ||
        dernieres.lexique != identLexique || dernieres.forme != Forme() || dernieres.modele != ModeleVerbe()) {
        dernieres.formes = description->GenereFlexions(Categ(), Forme(), f, ModeleVerbe(), lexique);
        dernieres.categ = Categ();
        dernieres.feminin = f;
        dernieres.lexique = identLexique;
        dernieres.forme = Forme();
        dernieres.modele = ModeleVerbe();
        dernieres.valide = true;
    }
    // Done even when the remembered forms are reused, since the entry's own list may have been
    // emptied or changed in between, as MetsFeminin does.
    _MetsFormesFlechies(dernieres.formes);
}

void EntreeDicoPerso::MetsModeleVerbe(nbk::ChaineN const &modele)
{
    MetsChaineDuTrait(kTraitModele, modele);
    GenereFlexions();
}

void EntreeDicoPerso::MetsFeminin(bool f)
{
    feminin = f;
    // The old forms must go first: GenereFlexions also takes the gender from EstFeminin, so
    // feminine forms left in place would bring the feminine back after a call with false.
    FormesFlechies().Vide();
    GenereFlexions();
}

void EntreeDicoPerso::MetsForme(nbk::ChaineN const &texte, bool inferer, bool normaliser)
{
    InfoFormeCanoniqueDicoPerso::MetsForme(texte, inferer, normaliser);
    // Without inferer the inflected forms are left to the caller, even if they no longer match the
    // new form.
    if (inferer)
        GenereFlexions();
}

void EntreeDicoPerso::MetsFormeEtInfere(nbk::ChaineN const &texte, bool drapeau)
{
    InfoFormeCanoniqueDicoPerso::MetsFormeEtInfere(texte, drapeau);
    GenereFlexions();
}

// Holds for verbs, whose forms all come from the model verb.
bool EntreeDicoPerso::FlexionsSontInferees() const
{
    return description->EstCategVerbe(Categ());
}

void EntreeDicoPerso::MetsCategEtInfere(uint32_t categ)
{
    // Looks at the old category, so it must run before _MetsCateg. A word that stops being a verb
    // loses its model; if it becomes a verb again, GenereFlexions chooses a new one.
    if (categ != Categ() && description->EstCategVerbe(Categ()))
        RetireChaineDuTrait(kTraitModele);
    _MetsCateg(categ);
    NettoieTraitsInvalides();
    GenereFlexions();
}

void EntreeDicoPerso::InitAvecForme(nbk::ChaineN const &texte)
{
    InfoFormeCanoniqueDicoPerso::InitAvecForme(texte);
    // The form starts out equal to the headword as the base class has set it, and the default
    // category below is judged from that same headword.
    _MetsForme(Vedette(), false);
    if (Categ() == 0)
        _MetsCateg(description->CategParDefaut(Vedette()));
    GenereFlexions();
}

void EntreeDicoPerso::InitAvecInfoMot(InfoMot const *, nbk::ChaineN const &texte, uint32_t categ)
{
    // Set before InitAvecForme, which takes a default from the headword only when the category is
    // still 0.
    if (categ != 0)
        _MetsCateg(categ);
    InitAvecForme(texte);
    // Without a category from the analysis, a word the headword alone makes a
    // common noun (no capital, no full stop) takes the category that the
    // lexicon's words of its ending share, and the inflections that follow.
    lexique::Lexique const *lexique = module != nullptr ? module->DonneLexique() : nullptr;
    // The lexicon is asked only when the caller gave no category and the headword's default was
    // the common noun. If words with that ending are adverbs, for example, the category goes from
    // 1 to 4 under the default numbering.
    if (categ == 0 && lexique != nullptr && Categ() == description->CategSelonLexique(lexique::Categorie::Nom))
        if (std::optional<lexique::Categorie> const selonFin =
                CategorieSelonLexique(*lexique, std::u16string(Forme().Prete()))) {
            uint32_t const deduite = description->CategSelonLexique(*selonFin);
            // Going through MetsCategEtInfere makes the forms again, as those made by
            // InitAvecForme were a noun's.
            if (deduite != 0 && deduite != Categ())
                MetsCategEtInfere(deduite);
        }
    // A word the corrector proposes comes with no choice in the groups its
    // category requires (the kind of a proper noun): the group's last
    // attribute, the general one ("other"), until the user chooses.
    rdico::ListeAttributsDicoPerso const &attributs =
        rdico::StructuresDicosPerso::Partage().AttributsPourCateg(Langue(), Categ());
    // Read after the category is final, since the groups depend on it.
    for (rdico::AttributsDicoPerso const &groupe : attributs.PreteListe()) {
        // A group that may stay empty, or that allows several choices, needs no default. The empty
        // test also protects the Taille() - 1 below, which needs at least one attribute.
        if (groupe.TypeGroupe() != rdico::AttributsDicoPerso::GroupeExclusif || groupe.EstFacultatif() ||
            groupe.ListeAttributs().EstVide())
            continue;
        bool choisi = false;
        for (rdico::AttributDicoPerso const &a : groupe.ListeAttributs())
            choisi = choisi || ATrait(a.Trait());
        // For a proper noun (category 6) with no kind chosen, this adds 671, the last row given by
        // AjouteAttributsCommuns.
        if (!choisi)
            AjouteTraitBooleen(groupe.ListeAttributs()[groupe.ListeAttributs().Taille() - 1].Trait());
    }
}

// Once the morphology has been modified the record carries state 3, whatever state the caller
// asked for.
std::shared_ptr<rdico::InfoFormeDicoPerso> EntreeDicoPerso::DonneInfoFormeDicoPerso(uint8_t etat) const
{
    return std::make_shared<InfoFormeDicoPersoModule>(Langue(), Identificateur(), Forme(),
                                                      AMorphoModifiee() ? uint8_t(3) : etat,
                                                      EstNomCommercial() ? uint8_t(1) : uint8_t(0), MasqueMorpho(),
                                                      static_cast<uint16_t>(Categ()));
}

// Returns true when the entry was already consistent, false when its form had to be replaced. A
// noun imported as "chats" whose masculine singular is "chat" becomes "chat" and gives false.
bool EntreeDicoPerso::RepareConfigImportation(nbk::ChaineN const &)
{
    if (!description->AFormesGenreNombre(Categ()))
        return true;
    // A copy, so that the text does not depend on the list of forms while the entry is being
    // changed.
    nbk::ChaineN const principale(FormePourFormeFlechieAvecType(TypeFormeFlechiePrincipale()));
    if (principale.EstVide() || Forme() == principale)
        return true;
    // The base class is called directly, so GenereFlexions does not replace the imported forms
    // with generated ones.
    InfoFormeCanoniqueDicoPerso::MetsForme(principale, false, true);
    MetsAMorphoModifiee(true);
    return false;
}

// Type t sets bit t - 1: masculine singular (1) with feminine singular (3) gives 1 + 4 = 5, and
// all four forms give 15. Other types, such as the conjugated form 20, have no bit in the mask and
// are passed over.
uint8_t EntreeDicoPerso::MasqueMorpho() const
{
    uint8_t masque = 0;
    for (rdico::InfoFormeFlechieDicoPerso const &f : FormesFlechies())
        if (f.Type() >= 1 && f.Type() <= 4)
            masque = static_cast<uint8_t>(masque | (1u << (f.Type() - 1)));
    return masque;
}

void EntreeDicoPerso::MetsAJourFormeSelonFlexions()
{
    // The form is the word the user typed; the inflections follow it, not the
    // other way round.
}

// Both arguments are ignored: the forms follow the entry's current inputs in every case.
void EntreeDicoPerso::MetsAJourFlexionSelonForme(bool, bool)
{
    GenereFlexions();
}

void EntreeDicoPerso::MetsAJourFlexionsAvecImportation(ImportIntermediaireDicoPerso &import)
{
    struct Colonne {
        uint8_t type;
        int colonne;
        char16_t const *balise;
    };
    // Each row ties a form type to its column in a tabulated import and to its tag in an XML one.
    // Types start at 1 and columns at 0.
    static constexpr Colonne kColonnes[] = {{1, 0, u"ms"}, {2, 1, u"mp"}, {3, 2, u"fs"}, {4, 3, u"fp"}};
    if (!description->AFormesGenreNombre(Categ()))
        return;
    // Both readings are passed with the flag that tells which kind of import it is;
    // AjouteFormeFlechieDeImportation makes the choice.
    for (Colonne const &c : kColonnes)
        AjouteFormeFlechieDeImportation(c.type, import.FlexionTabulee(c.colonne),
                                        import.FlexionXML(nbk::ChaineN(c.balise)), import.EstXML());
}

uint8_t EntreeDicoPerso::PanneauFlexions() const
{
    rdico::StructuresDicosPerso const &s = rdico::StructuresDicosPerso::Partage();
    std::shared_ptr<rdico::CategDicoPerso> const &c = s.InfoCategPourNo(Langue(), Categ());
    // A category the language does not describe gives a null record, treated as having no
    // inflection panel.
    return c ? c->SortePanneauMorpho() : s.SortePasDeFlexion();
}

void EntreeDicoPerso::FormesFlechiesAExporter(nbk::ListeC<rdico::PaireFormeBalise> &formes, nbk::ChaineN &balise) const
{
    // Emptied before the category test, so that a verb or an adverb does not export forms left in
    // the list by an earlier call. The tag is left untouched in that case.
    formes.Vide();
    if (!description->AFormesGenreNombre(Categ()))
        return;
    AjouteFormesGenreNombreAExporter(formes, balise);
}

// RepareConfigImportation compares the entry's form with this one, so a feminine noun is brought
// back to its feminine singular and not to a masculine.
uint8_t EntreeDicoPerso::TypeFormeFlechiePrincipale() const
{
    if (EstFeminin())
        return kTypeFemininSingulier;
    return kTypeMasculinSingulier;
}

nbk::ListeC<eLangue> EntreeDicoPerso::LanguesPourDefinition() const
{
    // The module's language number 4 is English; another number gives French.
    return {Langue() == 4 ? eLangue::Anglais : eLangue::Francais};
}

void EntreeDicoPerso::DonneResumeConjugaison(ContextePerso const &, nbk::ChaineN &resume, unsigned char *groupe) const
{
    // The summary is the model verb itself, and the text is emptied for other categories. The
    // group is optional for the caller and is always 0 here.
    resume = description->EstCategVerbe(Categ()) ? ModeleVerbe() : nbk::ChaineN();
    if (groupe != nullptr)
        *groupe = 0;
}

bool EntreeDicoPerso::CategValideSelonChaine(nbk::ChaineN const &texte)
{
    return description->CategSelonChaine(texte) != 0;
}

uint32_t EntreeDicoPerso::DonneCategSelonChaine(nbk::ChaineN const &texte)
{
    return description->CategSelonChaine(texte);
}

nbk::ChaineN const &EntreeDicoPerso::DonneChaineExportationSelonCategDicoPerso(ContextePerso const &contexte,
                                                                               uint32_t categ)
{
    // The interface language is passed by its eLangue number, where 2 is English. This is not the
    // numbering of NoLangue, where 2 is French and 4 English.
    return description->ChaineExportation(categ, static_cast<int>(contexte.DonneLocale().Langue()));
}

} // namespace modules
