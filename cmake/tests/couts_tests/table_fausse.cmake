# A table the check must refuse: a test without the COST it gives, and a test
# that does not exist.
set(QUORVEL_COUTS_TESTS
  donnees_en_cache=12
  test_disparu=10
)
