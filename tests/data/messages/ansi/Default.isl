[Messages]
SetupAppTitle=Installation
PriceLabel=€ 5 – Gäste
