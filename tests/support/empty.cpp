// keeps the support library non-empty before the harness lands
