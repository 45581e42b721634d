/*
 * Builds the HTML vocabulary once, as a constant of this source file, and hands out a reference to
 * it. ConstruisTablesHTML fills the tag tables from literals, then derives two look-ups from the
 * entity list, one for each direction. DonneTablesHTML is the only way to the result, so its
 * callers share a single instance that nothing modifies afterwards.
 */
#include "libtextfilters/converters/TablesHTML_p.h"

#include "libcorekit/strings/LitteralChaineN.h"

namespace {

// A function is needed because the two entity look-ups are computed from the list; the finished
// object can then be bound to a constant.
TablesHTML ConstruisTablesHTML()
{
    TablesHTML t;
    t.elementsVides = {u"area"_ChN,  u"base"_ChN,    u"basefont"_ChN, u"br"_ChN,     u"col"_ChN,   u"embed"_ChN,
                       u"frame"_ChN, u"hr"_ChN,      u"img"_ChN,      u"input"_ChN,  u"isindex"_ChN, u"keygen"_ChN,
                       u"link"_ChN,  u"meta"_ChN,    u"param"_ChN,    u"source"_ChN, u"track"_ChN, u"wbr"_ChN};
    // "dt" and "dd" are here but not in the next set, so they give a line feed at their start
    // only, whereas "p", "div" and the headings give one at both ends.
    t.balisesSautAvant = {u"p"_ChN,  u"div"_ChN, u"h1"_ChN, u"h2"_ChN, u"h3"_ChN,
                          u"h4"_ChN, u"h5"_ChN,  u"h6"_ChN, u"dt"_ChN, u"dd"_ChN};
    t.balisesSautApres = {u"p"_ChN, u"div"_ChN, u"h1"_ChN, u"h2"_ChN, u"h3"_ChN, u"h4"_ChN, u"h5"_ChN, u"h6"_ChN};
    t.balisesSeparateur = {u"li"_ChN, u"tr"_ChN};
    t.balisesTabulation = {u"td"_ChN};
    t.balisesContenuBrut = {u"code"_ChN, u"script"_ChN, u"style"_ChN, u"svg"_ChN};
    // Each value is a single bit, so styles can be joined without loss: 1 for "em" and 2 for
    // "strong" make 3. Elements with the same effect share a bit, as the headings do with
    // "strong".
    t.stylesBalises = {
        {u"em"_ChN, 1}, {u"i"_ChN, 1},  {u"strong"_ChN, 2}, {u"h1"_ChN, 2},  {u"h2"_ChN, 2},  {u"h3"_ChN, 2},
        {u"h4"_ChN, 2}, {u"h5"_ChN, 2}, {u"h6"_ChN, 2},     {u"sup"_ChN, 4}, {u"sub"_ChN, 8}, {u"del"_ChN, 32},
    };
    // The key is the element already open, the list holds the names that may end it. The relation
    // is not symmetric: a starting "optgroup" ends an open "option", but a starting "option" does
    // not end an open "optgroup". The empty list of "tfoot" means that no start tag ends it.
    t.fermeturesImplicites = {
        {u"dd"_ChN, {u"dd"_ChN, u"dt"_ChN}},
        {u"dt"_ChN, {u"dd"_ChN, u"dt"_ChN}},
        {u"head"_ChN, {u"body"_ChN}},
        {u"li"_ChN, {u"li"_ChN}},
        {u"optgroup"_ChN, {u"optgroup"_ChN}},
        {u"option"_ChN, {u"option"_ChN, u"optgroup"_ChN}},
        {u"p"_ChN,
         {u"address"_ChN, u"article"_ChN, u"aside"_ChN, u"blockquote"_ChN, u"div"_ChN, u"dl"_ChN, u"fieldset"_ChN,
          u"footer"_ChN, u"form"_ChN, u"h1"_ChN, u"h2"_ChN, u"h3"_ChN, u"h4"_ChN, u"h5"_ChN, u"h6"_ChN, u"header"_ChN,
          u"hr"_ChN, u"menu"_ChN, u"nav"_ChN, u"ol"_ChN, u"pre"_ChN, u"section"_ChN, u"table"_ChN, u"ul"_ChN,
          u"p"_ChN}},
        {u"tbody"_ChN, {u"tbody"_ChN, u"tfoot"_ChN}},
        {u"td"_ChN, {u"th"_ChN, u"td"_ChN}},
        {u"tfoot"_ChN, {}},
        {u"th"_ChN, {u"th"_ChN, u"td"_ChN}},
        {u"thead"_ChN, {u"tbody"_ChN, u"tfoot"_ChN}},
        {u"tr"_ChN, {u"tr"_ChN}},
    };
    // "frasl;" gives the solidus and "nbsp;" the narrow no-break space, on
    // purpose: the corrector reads a narrow no-break space as the typographic
    // space of French.
    t.entitesHTML = {
        {u"amp;"_ChN, u'&'},          {u"frasl;"_ChN, u'/'},        {u"lt;"_ChN, u'<'},
        {u"gt;"_ChN, u'>'},           {u"dagger;"_ChN, u'\u2020'},  {u"Dagger;"_ChN, u'\u2021'},
        {u"permil;"_ChN, u'\u2030'},  {u"trade;"_ChN, u'\u2122'},   {u"cent;"_ChN, u'\u00A2'},
        {u"pound;"_ChN, u'\u00A3'},   {u"sect;"_ChN, u'\u00A7'},    {u"copy;"_ChN, u'\u00A9'},
        {u"not;"_ChN, u'\u00AC'},     {u"reg;"_ChN, u'\u00AE'},     {u"deg;"_ChN, u'\u00B0'},
        {u"micro;"_ChN, u'\u00B5'},   {u"para;"_ChN, u'\u00B6'},    {u"frac14;"_ChN, u'\u00BC'},
        {u"frac12;"_ChN, u'\u00BD'},  {u"frac34;"_ChN, u'\u00BE'},  {u"Agrave;"_ChN, u'\u00C0'},
        {u"Aacute;"_ChN, u'\u00C1'},  {u"Acirc;"_ChN, u'\u00C2'},   {u"Atilde;"_ChN, u'\u00C3'},
        {u"Auml;"_ChN, u'\u00C4'},    {u"Aring;"_ChN, u'\u00C5'},   {u"AElig;"_ChN, u'\u00C6'},
        {u"Ccedil;"_ChN, u'\u00C7'},  {u"Egrave;"_ChN, u'\u00C8'},  {u"Eacute;"_ChN, u'\u00C9'},
        {u"Ecirc;"_ChN, u'\u00CA'},   {u"Euml;"_ChN, u'\u00CB'},    {u"Igrave;"_ChN, u'\u00CC'},
        {u"Iacute;"_ChN, u'\u00CD'},  {u"Icirc;"_ChN, u'\u00CE'},   {u"Iuml;"_ChN, u'\u00CF'},
        {u"Ntilde;"_ChN, u'\u00D1'},  {u"Ograve;"_ChN, u'\u00D2'},  {u"Oacute;"_ChN, u'\u00D3'},
        {u"Ocirc;"_ChN, u'\u00D4'},   {u"Otilde;"_ChN, u'\u00D5'},  {u"Ouml;"_ChN, u'\u00D6'},
        {u"Oslash;"_ChN, u'\u00D8'},  {u"Ugrave;"_ChN, u'\u00D9'},  {u"Uacute;"_ChN, u'\u00DA'},
        {u"Ucirc;"_ChN, u'\u00DB'},   {u"Uuml;"_ChN, u'\u00DC'},    {u"agrave;"_ChN, u'\u00E0'},
        {u"aacute;"_ChN, u'\u00E1'},  {u"acirc;"_ChN, u'\u00E2'},   {u"atilde;"_ChN, u'\u00E3'},
        {u"auml;"_ChN, u'\u00E4'},    {u"aring;"_ChN, u'\u00E5'},   {u"aelig;"_ChN, u'\u00E6'},
        {u"ccedil;"_ChN, u'\u00E7'},  {u"egrave;"_ChN, u'\u00E8'},  {u"eacute;"_ChN, u'\u00E9'},
        {u"ecirc;"_ChN, u'\u00EA'},   {u"euml;"_ChN, u'\u00EB'},    {u"igrave;"_ChN, u'\u00EC'},
        {u"iacute;"_ChN, u'\u00ED'},  {u"icirc;"_ChN, u'\u00EE'},   {u"iuml;"_ChN, u'\u00EF'},
        {u"ntilde;"_ChN, u'\u00F1'},  {u"ograve;"_ChN, u'\u00F2'},  {u"oacute;"_ChN, u'\u00F3'},
        {u"ocirc;"_ChN, u'\u00F4'},   {u"otilde;"_ChN, u'\u00F5'},  {u"ouml;"_ChN, u'\u00F6'},
        {u"oslash;"_ChN, u'\u00F8'},  {u"ugrave;"_ChN, u'\u00F9'},  {u"uacute;"_ChN, u'\u00FA'},
        {u"ucirc;"_ChN, u'\u00FB'},   {u"uuml;"_ChN, u'\u00FC'},    {u"nbsp;"_ChN, u'\u202F'},
        {u"quot;"_ChN, u'"'},         {u"check;"_ChN, u'\u2713'},
    };
    // The list stays the single source of both look-ups. Its characters are all different at
    // present, so each one leads back to its own name; if two names shared a character, the later
    // row would win in entitesParCaractere. Names keep their case, which separates "dagger;" from
    // "Dagger;".
    for (auto const &[nom, caractere] : t.entitesHTML) {
        t.caracteresParEntite[nom] = caractere;
        t.entitesParCaractere[caractere] = nom;
    }
    return t;
}

// Initialised at run time while the library loads. The language gives no order between such
// initialisers in different source files, so an initialiser elsewhere must not rely on these
// tables.
TablesHTML const kTablesHTML = ConstruisTablesHTML();

} // namespace

// The reference stays valid until the library's static objects are destroyed, so callers can keep
// it instead of copying the tables.
TablesHTML const &DonneTablesHTML()
{
    return kTablesHTML;
}
