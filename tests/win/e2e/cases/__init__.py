"""The end-to-end cases, one a module, each with run(args); meter_e2e.py
runs the one named on its command line."""
