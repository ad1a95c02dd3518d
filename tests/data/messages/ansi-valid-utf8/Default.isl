[Messages]
Word=été
