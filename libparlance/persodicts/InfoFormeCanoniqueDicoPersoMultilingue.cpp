/*
 * Builds a bilingual personal-dictionary entry and keeps it consistent: the category and traits
 * choose an inflection panel, the panel chooses the inflected forms, and the principal inflection
 * gives back the entry's form. InitCateg runs that chain in order, and RepareConfig and
 * MetsFormeEtInfere restart it at the generation step. MetsForme works the other way, from a new
 * form to the inflections. Inflection types are 1 masculine singular, 2 masculine plural, 3
 * feminine singular and 4 feminine plural. The unmanaged-language entry mostly gives empty or
 * neutral answers, and the elision tests at the end depend on the word alone.
 */
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPersoMultilingue.h"

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/text/CasseChaines.h"
#include "libparlance/types/MessagesLing.h"

namespace rdico {

namespace {

// The export strings of the two bilingual categories, by interface language.
struct CategExportee {
    uint32_t categ;
    // Slot 1 is French and slot 2 English; slots 0 and 3 stay empty, so readers must skip or avoid
    // them.
    nbk::ChaineN textes[4];
};

// Built on the first call and kept until the program ends, so references into the table can be
// handed to callers. i must be 0 or 1.
CategExportee const &Exportees(int i)
{
    static CategExportee const kTable[2] = {
        {6, {nbk::ChaineN(), nbk::ChaineN(u"NP"), nbk::ChaineN(u"PN"), nbk::ChaineN()}},
        {7, {nbk::ChaineN(), nbk::ChaineN(u"Acronyme"), nbk::ChaineN(u"Acronym"), nbk::ChaineN()}},
    };
    return kTable[i];
}

// A copy of the forms with the types changed by the function.
template <typename F>
InfoFormeCanoniqueDicoPerso::ListeFlexions Convertis(InfoFormeCanoniqueDicoPerso::ListeFlexions const &formes,
                                                    F change)
{
    // The texts, the order and the number of forms are kept; only the types go through the
    // function, and the source list is left as it was.
    InfoFormeCanoniqueDicoPerso::ListeFlexions liste;
    for (InfoFormeFlechieDicoPerso const &f : formes)
        liste.Ajoute(InfoFormeFlechieDicoPerso(change(f.Type()), f.Forme()));
    return liste;
}

} // namespace

// ---- Light records ----

InfoFormeDicoPersoMultilingue::~InfoFormeDicoPersoMultilingue() = default;

std::shared_ptr<InfoFormeDicoPerso> InfoFormeDicoPersoMultilingue::Clone() const
{
    // Copies through the concrete class, so the clone keeps its language and its overrides behind
    // the base pointer.
    return std::make_shared<InfoFormeDicoPersoMultilingue>(*this);
}

InfoFormeDicoPersoLangueNonGeree::~InfoFormeDicoPersoLangueNonGeree() = default;

std::shared_ptr<InfoFormeDicoPerso> InfoFormeDicoPersoLangueNonGeree::Clone() const
{
    return std::make_shared<InfoFormeDicoPersoLangueNonGeree>(*this);
}

UniChaine InfoFormeDicoPersoLangueNonGeree::ChaineCateg(ContextePerso const &, uint64_t) const
{
    return UniChaine();
}

// ---- Bilingual entry ----

InfoFormeCanoniqueDicoPersoMultilingue::~InfoFormeCanoniqueDicoPersoMultilingue() = default;

std::shared_ptr<InfoFormeCanoniqueDicoPerso> InfoFormeCanoniqueDicoPersoMultilingue::Clone() const
{
    return std::make_shared<InfoFormeCanoniqueDicoPersoMultilingue>(*this);
}

// For 0, a headword that passes ASlmtDesMajuscules or contains a period becomes an acronym: "S.A."
// gives 7 through its periods. An empty headword gives 6. A nonzero number is taken as it is.
void InfoFormeCanoniqueDicoPersoMultilingue::InitCateg(uint32_t no)
{
    if (no == 0) {
        nbk::ChaineN const &v = Vedette();
        if (v.EstVide())
            no = 6;
        else if (chaineling::ASlmtDesMajuscules(v) || v.Prete().find(u'.') != std::u16string_view::npos)
            no = 7;
        else
            no = 6;
    }
    // The order matters: the default trait depends on the category, the old traits must go before
    // it is added, and the generation reads both through PanneauFlexions. Inflections edited
    // earlier are lost.
    _MetsCateg(no);
    MetsEnsembleTraits({});
    InitChoixDefaut();
    GenereFormeMorpho(false);
}

void InfoFormeCanoniqueDicoPersoMultilingue::InitAvecFormeML(nbk::ChaineN const &texte, uint32_t no)
{
    MetsVedette(texte, true);
    InitCateg(no);
}

void InfoFormeCanoniqueDicoPersoMultilingue::GenereFormeMorpho(bool garderCasse)
{
    // Emptied first because the loop below only appends; a second call would otherwise duplicate
    // each type.
    FormesFlechies().Vide();
    if (Vedette().EstVide()) {
        // Without a headword the entry ends with an empty form and no inflections.
        nbk::ChaineN const vide;
        _MetsForme(vide, false);
        return;
    }
    // A copy, so that the capital goes to the form and the headword keeps its own case.
    nbk::ChaineN texte(Vedette());
    if (!garderCasse)
        texte.MajusculisePremiereLettre();
    // Must come before the loop, which gives Forme() to each type the panel lists.
    _MetsForme(texte, false);
    for (uint8_t const type :
         StructuresDicosPerso::Partage().PanneauFlexionsSelonSorte(PanneauFlexions()).TypesFormesFlechies())
        AjouteFormeFlechie(InfoFormeFlechieDicoPerso(type, Forme()));
    // Reads the form back from the principal inflection, so that the two agree when generation
    // ends.
    MetsAJourFormeSelonFlexions();
}

void InfoFormeCanoniqueDicoPersoMultilingue::MetsForme(nbk::ChaineN const &texte, bool inferer, bool normaliser)
{
    // Asked before the base call changes the form; afterwards the old inflections would be
    // compared with the new text, and the answer would no longer tell whether they all followed
    // the form.
    bool const toutes = FlexionsSontToutesEquivalentesALaForme();
    InfoFormeCanoniqueDicoPerso::MetsForme(texte, inferer, normaliser);
    if (inferer)
        MetsAJourFlexionSelonForme(normaliser, toutes);
}

void InfoFormeCanoniqueDicoPersoMultilingue::MetsFormeEtInfere(nbk::ChaineN const &texte, bool garderCasse)
{
    InfoFormeCanoniqueDicoPerso::MetsFormeEtInfere(texte, garderCasse);
    // Regenerates from Vedette(), not from texte, and so replaces whatever inflections the entry
    // had.
    GenereFormeMorpho(garderCasse);
}

void InfoFormeCanoniqueDicoPersoMultilingue::MetsCategEtInfere(uint32_t no)
{
    InitCateg(no);
}

std::shared_ptr<InfoFormeDicoPerso> InfoFormeCanoniqueDicoPersoMultilingue::DonneInfoFormeDicoPerso(uint8_t etat) const
{
    // A modified morphology overrides the caller's state with 3. The mask is computed from the
    // present inflections, so the record is a snapshot that later edits of the entry don't reach.
    return std::make_shared<InfoFormeDicoPersoMultilingue>(Identificateur(), Forme(),
                                                           AMorphoModifiee() ? uint8_t(3) : etat,
                                                           EstNomCommercial() ? uint8_t(1) : uint8_t(0),
                                                           MasqueMorpho(), static_cast<uint16_t>(Categ()));
}

void InfoFormeCanoniqueDicoPersoMultilingue::RepareConfig()
{
    InfoFormeCanoniqueDicoPerso::RepareConfig();
    // The case is not kept here: the first letter is capitalised again and the inflections are
    // rebuilt from the headword.
    GenereFormeMorpho(false);
}

bool InfoFormeCanoniqueDicoPersoMultilingue::RepareConfigImportation(nbk::ChaineN const &)
{
    // The imported inflections win over the form. When they disagree, the principal inflection
    // becomes the form, the entry is marked as modified and false reports that it was changed.
    nbk::ChaineN const principale(FormePourFormeFlechieAvecType(TypeFormeFlechiePrincipale()));
    if (Forme() == principale)
        return true;
    MetsForme(principale, true, true);
    MetsAMorphoModifiee(true);
    return false;
}

uint8_t InfoFormeCanoniqueDicoPersoMultilingue::MasqueMorpho() const
{
    // Type n sets bit n - 1: an entry with types 1 and 3 gives 1 + 4 = 5. Types outside 1 to 4 are
    // ignored, which also keeps the shift in range.
    uint8_t masque = 0;
    for (InfoFormeFlechieDicoPerso const &f : FormesFlechies())
        if (f.Type() >= 1 && f.Type() <= 4)
            masque = static_cast<uint8_t>(masque | (1u << (f.Type() - 1)));
    return masque;
}

void InfoFormeCanoniqueDicoPersoMultilingue::MetsAJourFormeSelonFlexions()
{
    nbk::ChaineN const texte(FormePourFormeFlechieAvecType(TypeFormeFlechiePrincipale()));
    _MetsForme(texte, false);
}

void InfoFormeCanoniqueDicoPersoMultilingue::MetsAJourFlexionSelonForme(bool normaliser, bool toutes)
{
    if (FormesFlechies().EstVide())
        return;
    // The new text goes to all the inflections when the panel has none to edit separately, or when
    // they all matched the old form. Otherwise only the principal one changes, so that forms
    // entered by hand survive.
    if (StructuresDicosPerso::Partage().PanneauFlexionsSelonSorte(PanneauFlexions()).Flexions().EstVide() || toutes) {
        nbk::ChaineN const texte(Forme());
        for (InfoFormeFlechieDicoPerso &f : FormesFlechies())
            f.MetsForme(texte, normaliser);
    } else {
        nbk::ChaineN const texte(Forme());
        _MetsFormePourFormeFlechieAvecType(TypeFormeFlechiePrincipale(), texte, normaliser);
    }
}

void InfoFormeCanoniqueDicoPersoMultilingue::MetsAJourFlexionsAvecImportation(ImportIntermediaireDicoPerso &import)
{
    struct Colonne {
        uint8_t type;
        int colonne;
        char16_t const *balise;
    };
    // Ties each inflection type to its column in a tab line and to its XML tag; the columns count
    // from 0, the types from 1.
    static constexpr Colonne kColonnes[] = {{1, 0, u"ms"}, {2, 1, u"mp"}, {3, 2, u"fs"}, {4, 3, u"fp"}};
    // A tab line has no tagged forms: their tags are made only for XML.
    bool const xml = import.EstXML();
    for (Colonne const &c : kColonnes)
        AjouteFormeFlechieDeImportation(c.type, import.FlexionTabulee(c.colonne),
                                        xml ? import.FlexionXML(nbk::ChaineN(c.balise)) : nbk::kChaineNNulle, xml);
}

bool InfoFormeCanoniqueDicoPersoMultilingue::EstNomCommercial() const
{
    return Categ() == 6 && (ATrait(621) || ATrait(631));
}

bool InfoFormeCanoniqueDicoPersoMultilingue::EstGentile() const
{
    return Categ() == 6 && ATrait(651);
}

uint8_t InfoFormeCanoniqueDicoPersoMultilingue::PanneauFlexions() const
{
    // A proper noun with none of these three traits takes the gender panel. InitChoixDefaut adds
    // 601, so a new proper noun goes on to its category's panel instead.
    if (Categ() == 6 && !ATrait(601) && !ATrait(651) && !ATrait(671))
        return DonneSortePanneauGenreMultilingue();
    StructuresDicosPerso const &s = StructuresDicosPerso::Partage();
    // The 6 here is the language number, not the proper noun category.
    std::shared_ptr<CategDicoPerso> const &c = s.InfoCategPourNo(6, Categ());
    // A category the language does not have: no panel of its own.
    return c ? c->SortePanneauMorpho() : s.SortePasDeFlexion();
}

void InfoFormeCanoniqueDicoPersoMultilingue::FormesFlechiesAExporter(nbk::ListeC<PaireFormeBalise> &formes,
                                                                     nbk::ChaineN &balise) const
{
    formes.Vide();
    AjouteFormesGenreNombreAExporter(formes, balise);
}

uint8_t InfoFormeCanoniqueDicoPersoMultilingue::TypeFormeFlechiePrincipale() const
{
    // Plural is tested first, so it wins if both traits are set. An entry with neither falls back
    // to type 1.
    if (EstPluriel())
        return 2;
    if (EstFeminin())
        return 3;
    return 1;
}

nbk::ListeC<eLangue> InfoFormeCanoniqueDicoPersoMultilingue::LanguesPourDefinition() const
{
    return {eLangue::Francais, eLangue::Anglais};
}

void InfoFormeCanoniqueDicoPersoMultilingue::InitAvecForme(nbk::ChaineN const &texte)
{
    InfoFormeCanoniqueDicoPerso::InitAvecForme(texte);
    // Runs after the base has set up the entry, since 0 makes the category depend on the headword.
    InitCateg(0);
}

void InfoFormeCanoniqueDicoPersoMultilingue::AjusteTraitsApresImportation()
{
    // An imported proper noun without any of its attributes gets 671, which also moves it from the
    // gender panel to its category's panel. The inflections are not regenerated here.
    if (Categ() == 6 && !PossedeUnTraitDeSesAttributs())
        AjouteTraitBooleen(671);
}

bool InfoFormeCanoniqueDicoPersoMultilingue::EstUneConfigLegale(ChaineLocalisable *explication) const
{
    // The base rules come first and fill their own explanation. Beyond them, the entry needs at
    // least one gender or number trait; explication may be null when only the answer matters.
    if (!InfoFormeCanoniqueDicoPerso::EstUneConfigLegale(explication))
        return false;
    if (EstAmbigenre() || EstMasculin() || EstFeminin() || EstSingulier() || EstPluriel())
        return true;
    if (explication != nullptr)
        *explication = DonneAlerteChaineLing(16);
    return false;
}

void InfoFormeCanoniqueDicoPersoMultilingue::InitChoixDefaut()
{
    InfoFormeCanoniqueDicoPerso::InitChoixDefaut();
    // InitCateg relies on this after clearing the traits; any other category gets no default of
    // its own.
    if (Categ() == 6)
        AjouteTraitBooleen(601);
    else if (Categ() == 7)
        AjouteTraitBooleen(701);
}

// Works out the inflections this entry would have with the gender and number of autre, and puts
// them in sortie without changing either entry. The conditions overlap, so the order of the
// branches counts: the first that holds is taken.
bool InfoFormeCanoniqueDicoPersoMultilingue::CompareFlexions(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &autre,
                                                             ListeFlexions &sortie) const
{
    sortie.Vide();
    // A null pointer or an entry of another class gives null here, hence false with an empty list.
    auto const *a = dynamic_cast<InfoFormeCanoniqueDicoPersoMultilingue const *>(autre.get());
    if (a == nullptr)
        return false;
    ListeFlexions const &miennes = FormesFlechies();
    bool const moiAmbi = EstAmbigenre();
    bool const luiAmbi = a->EstAmbigenre();
    bool const moiNombre = EstSingulier() || EstPluriel();
    bool const luiNombre = a->EstSingulier() || a->EstPluriel();
    bool const moiGenre = EstMasculin() || EstFeminin();
    bool const luiGenre = a->EstMasculin() || a->EstFeminin();
    ListeFlexions l;
    // Stays true through the conversion branches; only the final fallback compares the two lists.
    bool difference = true;
    if (!moiAmbi && !luiAmbi && ((EstMasculin() && a->EstFeminin()) || (EstFeminin() && a->EstMasculin()))) {
        bool const masc = EstMasculin();
        // Swaps the gender and keeps the number: from masculine to feminine, 1 becomes 3 and 2
        // becomes 4.
        l = Convertis(miennes, [masc](uint8_t t) -> uint8_t {
            if (masc)
                return t == 1 ? 3 : t == 2 ? 4 : t;
            return t == 3 ? 1 : t == 4 ? 2 : t;
        });
    } else if (moiNombre && luiNombre) {
        bool const versSingulier = a->EstSingulier();
        bool const moiSingulier = EstSingulier();
        // Moves only the types of this entry's own number: from plural to singular, 2 becomes 1
        // and 4 becomes 3. With the same number on both sides nothing moves.
        l = Convertis(miennes, [=](uint8_t t) -> uint8_t {
            bool const deMonNombre = moiSingulier ? (t == 1 || t == 3) : (t == 2 || t == 4);
            if (!deMonNombre)
                return t;
            if (versSingulier)
                return t == 2 ? 1 : t == 4 ? 3 : t;
            return t == 1 ? 2 : t == 3 ? 4 : t;
        });
    } else if (!moiAmbi && !luiAmbi && moiNombre && luiGenre) {
        bool const versMasc = a->EstMasculin();
        bool const moiSingulier = EstSingulier();
        uint8_t const masc = moiSingulier ? 1 : 2;
        uint8_t const fem = moiSingulier ? 3 : 4;
        // Here the two forms differ by gender and must come to differ by number. A singular entry
        // with types 1 and 3 becomes 1 and 2 towards masculine, 3 and 4 towards feminine.
        l = Convertis(miennes, [=](uint8_t t) -> uint8_t {
            if (t == masc)
                return versMasc ? 1 : 3;
            if (t == fem)
                return versMasc ? 2 : 4;
            return t;
        });
    } else if (!moiAmbi && !luiAmbi && moiGenre && luiNombre) {
        bool const versSingulier = a->EstSingulier();
        bool const moiMasc = EstMasculin();
        uint8_t const sing = moiMasc ? 1 : 3;
        uint8_t const plur = moiMasc ? 2 : 4;
        // The reverse case: a masculine entry with types 1 and 2 becomes 1 and 3 towards singular,
        // 2 and 4 towards plural.
        l = Convertis(miennes, [=](uint8_t t) -> uint8_t {
            if (t == sing)
                return versSingulier ? 1 : 2;
            if (t == plur)
                return versSingulier ? 3 : 4;
            return t;
        });
    } else if (moiAmbi && !luiAmbi) {
        // A narrower target takes the other entry's forms as they are, since this entry's types
        // cover more than it needs.
        l = a->FormesFlechies();
    } else if (!miennes.EstVide() && moiNombre && luiAmbi) {
        for (InfoFormeFlechieDicoPerso const &f : miennes) {
            l.Ajoute(f);
            uint8_t const t = f.Type();
            // Each form is followed by its twin in the other number with the same text: types 1
            // and 3 give 1, 2, 3, 4.
            l.Ajoute(InfoFormeFlechieDicoPerso(t == 1 ? 2 : t == 2 ? 1 : t == 3 ? 4 : t == 4 ? 3 : t, f.Forme()));
        }
    } else if (!miennes.EstVide() && !moiAmbi && luiAmbi) {
        for (InfoFormeFlechieDicoPerso const &f : miennes) {
            l.Ajoute(f);
            uint8_t const t = f.Type();
            // Same doubling across gender: types 1 and 2 give 1, 3, 2, 4.
            l.Ajoute(InfoFormeFlechieDicoPerso(t == 1 ? 3 : t == 3 ? 1 : t == 2 ? 4 : t == 4 ? 2 : t, f.Forme()));
        }
    } else {
        l = a->FormesFlechies();
        // A different count is enough; otherwise a type present in both lists with two texts makes
        // the difference.
        difference = l.Taille() != miennes.Taille();
        for (InfoFormeFlechieDicoPerso const &m : miennes)
            for (InfoFormeFlechieDicoPerso const &f : l)
                if (m.Type() == f.Type() && m.Forme() != f.Forme())
                    difference = true;
    }
    // Empty forms are dropped last, after the comparison, so sortie can be shorter than the list
    // compared.
    for (InfoFormeFlechieDicoPerso const &f : l)
        if (!f.Forme().EstVide())
            sortie.Ajoute(f);
    return difference;
}

bool InfoFormeCanoniqueDicoPersoMultilingue::CategValideSelonChaine(nbk::ChaineN const &texte)
{
    return DonneCategSelonChaine(texte) != 0;
}

uint32_t InfoFormeCanoniqueDicoPersoMultilingue::DonneCategSelonChaine(nbk::ChaineN const &texte)
{
    // Returns before the search, and the loop skips the empty slots, so 0 always means that no
    // category matched.
    if (texte.EstVide())
        return 0;
    for (int i = 0; i < 2; ++i)
        for (nbk::ChaineN const &t : Exportees(i).textes)
            if (!t.EstVide() && t.Egal(texte, nbk::ChaineN::kMalgrayRien))
                return Exportees(i).categ;
    return 0;
}

nbk::ChaineN const &InfoFormeCanoniqueDicoPersoMultilingue::DonneChaineExportationSelonCategDicoPerso(
    ContextePerso const &contexte, uint32_t no)
{
    int const langue = static_cast<int>(contexte.DonneLocale().Langue());
    for (int i = 0; i < 2; ++i)
        if (Exportees(i).categ == no)
            // Without a French or English interface the French string: an empty
            // one would lose the category of every exported word.
            return Exportees(i).textes[langue == static_cast<int>(eLangue::Anglais) ? 2 : 1];
    return nbk::kChaineNNulle;
}

// ---- Unmanaged language ----

InfoFormeCanoniqueDicoPersoLangueNonGeree::~InfoFormeCanoniqueDicoPersoLangueNonGeree() = default;

std::shared_ptr<InfoFormeCanoniqueDicoPerso> InfoFormeCanoniqueDicoPersoLangueNonGeree::Clone() const
{
    return std::make_shared<InfoFormeCanoniqueDicoPersoLangueNonGeree>(*this);
}

std::shared_ptr<InfoFormeDicoPerso>
InfoFormeCanoniqueDicoPersoLangueNonGeree::DonneInfoFormeDicoPerso(uint8_t etat) const
{
    // Passes on the entry's own language number, which keeps the record attached to its
    // dictionary, and a mask of 0, as there are no inflections to describe.
    return std::make_shared<InfoFormeDicoPersoLangueNonGeree>(langue, Identificateur(), Forme(),
                                                              AMorphoModifiee() ? uint8_t(3) : etat,
                                                              EstNomCommercial() ? uint8_t(1) : uint8_t(0), 0,
                                                              static_cast<uint16_t>(Categ()));
}

uint8_t InfoFormeCanoniqueDicoPersoLangueNonGeree::PanneauFlexions() const
{
    return StructuresDicosPerso::Partage().SortePasDeFlexion();
}

nbk::ChaineN const &InfoFormeCanoniqueDicoPersoLangueNonGeree::Definition(eLangue) const
{
    return nbk::kChaineNNulle;
}

nbk::ChaineN const &
InfoFormeCanoniqueDicoPersoLangueNonGeree::DonneChaineExportationSelonCategDicoPerso(ContextePerso const &, uint32_t)
{
    return nbk::kChaineNNulle;
}

// ---- Elision ----

bool ElisionFacultativeParDefaut(nbk::ChaineN const &mot)
{
    std::u16string_view const v = mot.Prete();
    if (v.empty())
        return false;
    char16_t const premier = UniCaractere::Minuscule(v[0]);
    // A lone y is not optional and goes on to the vowel test; "yeux" is optional.
    return premier == u'h' || (v.size() >= 2 && premier == u'y');
}

bool ElisionObligatoireParDefaut(nbk::ChaineN const &mot)
{
    // Excluding the optional words first keeps the answers exclusive, even for a first letter that
    // also counts as a vowel.
    if (ElisionFacultativeParDefaut(mot))
        return false;
    return !mot.EstVide() && UniCaractere::EstVoyelle(mot.Prete()[0]);
}

bool ElisionInterditeParDefaut(nbk::ChaineN const &mot)
{
    // Defined as what the other two leave, so an empty word, refused by both, ends here.
    return !ElisionFacultativeParDefaut(mot) && !ElisionObligatoireParDefaut(mot);
}

} // namespace rdico
