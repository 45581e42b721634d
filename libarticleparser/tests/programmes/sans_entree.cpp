// A library named like the page transformer that lacks its entry point.
extern "C" int PasCreeArticleParser()
{
    return 0;
}
