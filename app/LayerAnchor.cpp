// Intentionally empty: gives the game library a source before its folders are filled.
