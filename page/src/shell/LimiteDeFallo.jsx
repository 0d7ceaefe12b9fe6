// Catches a fault while its children draw, so one broken screen never blanks the window.
// What to show instead comes from `aviso`, given the fault's details text and a way to try
// the children again.
import { Component } from 'react';
import { detallesDelFallo } from './detallesFallo.js';

export class LimiteDeFallo extends Component {
  constructor(props) {
    super(props);
    this.state = { fallo: false, error: null, componentes: '' };
    this.reintentar = () => this.setState({ fallo: false, error: null, componentes: '' });
  }

  static getDerivedStateFromError(error) {
    return { fallo: true, error };
  }

  componentDidCatch(error, info) {
    this.setState({ componentes: typeof info?.componentStack === 'string' ? info.componentStack : '' });
  }

  render() {
    if (!this.state.fallo) return this.props.children;
    const { donde = '', ahora = () => new Date() } = this.props;
    const detalles = detallesDelFallo({ donde, error: this.state.error, componentes: this.state.componentes, fecha: ahora() });
    return this.props.aviso(detalles, this.reintentar);
  }
}
